/*
 * Adds a small turn to the bullet's current rotation each frame, so it builds on turns made
 * elsewhere and keeps no angle of its own.
 */
#include "game/Shooters/BulletMovements/BulletMovementObj_Rotate.h"

#include "engine/time/Time.h"

namespace game {

REGISTER_ASSET_KIND(BulletMovementObj, BulletMovementObj_Rotate, "Rotate");

std::shared_ptr<BulletMovementInstance> BulletMovementObj_Rotate::bulletMovementInstance() const
{
    return std::make_shared<BulletMovementObj_RotateInstance>(*this);
}

BulletMovementObj_RotateInstance::BulletMovementObj_RotateInstance(const BulletMovementObj& obj)
    : BulletMovementInstance(obj), MoveObj(dynamic_cast<const BulletMovementObj_Rotate*>(&obj))
{
}

void BulletMovementObj_RotateInstance::Update()
{
    BulletMovementInstance::Update();
    Transform* const bullet = bulletTrans.Get();
    if (bullet == nullptr || MoveObj == nullptr) return;
    // Frame time makes the rate independent of the frame rate: RotateAngle 90 over a 0.1 s frame
    // turns 9 degrees.
    bullet->Rotate(Vector3::Forward(), MoveObj->RotateAngle * Time::DeltaTime(), Space::Self);
}

} // namespace game
