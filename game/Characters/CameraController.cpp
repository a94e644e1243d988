/*
 * Picks the live virtual camera by priority: the three enable methods pass their camera to
 * EnableCamera, which first lowers the whole rig to 9 and then raises one to 10. Without the
 * lowering, the camera enabled before would stay at 10 too.
 */
#include "game/Characters/CameraController.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(CameraController);

void CameraController::SubPriorityOfAll()
{
    for (VirtualCamera* const cam : {PlayerCamera.Get(), ShootCameraFar.Get(), ShootCameraNear.Get()}) {
        if (cam != nullptr) cam->SetPriority(kIdlePriority);
    }
}

void CameraController::EnableCamera(VirtualCamera* cam)
{
    SubPriorityOfAll();
    if (cam != nullptr) cam->SetPriority(kLivePriority);
}

void CameraController::EnablePlayerCamera() { EnableCamera(PlayerCamera.Get()); }
void CameraController::EnableShootCameraFar() { EnableCamera(ShootCameraFar.Get()); }
void CameraController::EnableShootCameraNear() { EnableCamera(ShootCameraNear.Get()); }

} // namespace game
