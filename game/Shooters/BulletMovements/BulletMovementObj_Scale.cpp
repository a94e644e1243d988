/*
 * Init records the bullet's scale and the clock; each Update works out the size afresh from those
 * two, so Init must come first.
 */
#include "game/Shooters/BulletMovements/BulletMovementObj_Scale.h"

#include "engine/time/Time.h"

namespace game {

REGISTER_ASSET_KIND(BulletMovementObj, BulletMovementObj_Scale, "Scale");

std::shared_ptr<BulletMovementInstance> BulletMovementObj_Scale::bulletMovementInstance() const
{
    return std::make_shared<BulletMovementObj_ScaleInstance>(*this);
}

BulletMovementObj_ScaleInstance::BulletMovementObj_ScaleInstance(const BulletMovementObj& obj)
    : BulletMovementInstance(obj), MoveObj(dynamic_cast<const BulletMovementObj_Scale*>(&obj))
{
}

void BulletMovementObj_ScaleInstance::Init()
{
    BulletMovementInstance::Init();
    StartTime = Time::TimeSinceStart();
    if (const Transform* const bullet = bulletTrans.Get()) StartScale = bullet->LossyScale();
}

void BulletMovementObj_ScaleInstance::Update()
{
    BulletMovementInstance::Update();
    Transform* const bullet = bulletTrans.Get();
    if (bullet == nullptr || MoveObj == nullptr) return;
    // With Duration 1, MaxScale 3 and a curve from 0.3 to 1, the factor is 0.9 at the start and 3
    // after one second.
    const float factor = MoveObj->Curve.Evaluate((Time::TimeSinceStart() - StartTime) / MoveObj->Duration) *
                         MoveObj->MaxScale;
    // Multiplying the recorded scale, not the current one, keeps the factors from compounding
    // frame after frame.
    bullet->SetLocalScale(StartScale * factor);
}

} // namespace game
