/*
 * Adds a small tilt about the bullet's own X axis each frame, straight onto its current rotation,
 * with no angle stored in the instance.
 */
#include "game/Shooters/BulletMovements/BulletMovementObj_RotateY.h"

#include "engine/time/Time.h"

namespace game {

REGISTER_ASSET_KIND(BulletMovementObj, BulletMovementObj_RotateY, "RotateY");

std::shared_ptr<BulletMovementInstance> BulletMovementObj_RotateY::bulletMovementInstance() const
{
    return std::make_shared<BulletMovementObj_RotateYInstance>(*this);
}

BulletMovementObj_RotateYInstance::BulletMovementObj_RotateYInstance(const BulletMovementObj& obj)
    : BulletMovementInstance(obj), MoveObj(dynamic_cast<const BulletMovementObj_RotateY*>(&obj))
{
}

void BulletMovementObj_RotateYInstance::Update()
{
    BulletMovementInstance::Update();
    Transform* const bullet = bulletTrans.Get();
    if (bullet == nullptr || MoveObj == nullptr) return;
    // The heading is the bullet's up axis, which a turn about X swings toward Z. At 90 degrees a
    // second, an untilted bullet points wholly along Z after one second.
    bullet->Rotate(Vector3::Right(), MoveObj->RotateAngle * Time::DeltaTime(), Space::Self);
}

} // namespace game
