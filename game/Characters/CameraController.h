#pragma once

// The camera rig's switchboard: three virtual cameras, of which the one with the
// highest priority is live. The level registry points PlayerCamera at the player
// when it makes the player; the enable operations are for bindings in the scene
// (no game code calls them).
//
// In a scene:
//     { "type": "CameraController", "PlayerCamera": "CameraRig/PlayerCamera",
//       "ShootCameraFar": "CameraRig/ShootCameraFar" }

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Common.h"

namespace game {

class CameraController final : public Behaviour {
    ENGINE_COMPONENT(CameraController)
public:
    // The priority a live camera gets, and the one every camera of the rig drops to.
    static constexpr int kLivePriority = 10;
    static constexpr int kIdlePriority = 9;

    Ref<VirtualCamera> PlayerCamera;
    Ref<VirtualCamera> ShootCameraFar;
    // Optional.
    Ref<VirtualCamera> ShootCameraNear;

    void EnablePlayerCamera();
    void EnableShootCameraFar();
    void EnableShootCameraNear();
    // Drops every camera of the rig, then makes `cam` live (nothing more when it is gone).
    void EnableCamera(VirtualCamera* cam);
    // PlayerCamera and ShootCameraFar, and ShootCameraNear when it is set, drop to the idle priority.
    void SubPriorityOfAll();

    template <class V>
    void Fields(V& v)
    {
        v("PlayerCamera", PlayerCamera);
        v("ShootCameraFar", ShootCameraFar);
        v("ShootCameraNear", ShootCameraNear);
    }
};

} // namespace game
