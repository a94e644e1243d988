/*
 * Each Update moves the bullet by the asset's speed times a curve factor read at the time since
 * Init. Init has to run first, or the curve would be read from a start time of 0.
 */
#include "game/Shooters/BulletMovements/BulletMovement_ForwardCSpeedObj.h"

#include "engine/time/Time.h"

namespace game {

REGISTER_ASSET_KIND(BulletMovementObj, BulletMovement_ForwardCSpeedObj, "ForwardCSpeed");

std::shared_ptr<BulletMovementInstance> BulletMovement_ForwardCSpeedObj::bulletMovementInstance() const
{
    return std::make_shared<BulletMovement_ForwardCSpeedObjInstance>(*this);
}

BulletMovement_ForwardCSpeedObjInstance::BulletMovement_ForwardCSpeedObjInstance(const BulletMovementObj& obj)
    : BulletMovementInstance(obj), ForwardCSpeedObj(dynamic_cast<const BulletMovement_ForwardCSpeedObj*>(&obj))
{
}

float BulletMovement_ForwardCSpeedObjInstance::Speed() const
{
    return ForwardCSpeedObj != nullptr ? ForwardCSpeedObj->Speed : 0.0f;
}

float BulletMovement_ForwardCSpeedObjInstance::CurrentSpeedMul() const
{
    if (ForwardCSpeedObj == nullptr) return 0.0f;
    // With Speed 8, Time 1.5 and a curve from 1 to 0.2, the bullet starts at 8 units a second and
    // is down to 1.6 after 1.5 seconds.
    return ForwardCSpeedObj->curve.Evaluate((engine::Time::TimeSinceStart() - StartTime) / ForwardCSpeedObj->Time);
}

void BulletMovement_ForwardCSpeedObjInstance::Init()
{
    BulletMovementInstance::Init();
    StartTime = engine::Time::TimeSinceStart();
}

void BulletMovement_ForwardCSpeedObjInstance::Update()
{
    BulletMovementInstance::Update();
    Transform* const bullet = bulletTrans.Get();
    // A null asset needs no check here: Speed and CurrentSpeedMul both return 0 for it, and the
    // bullet stays in place.
    if (bullet == nullptr) return;
    forward = bullet->Up();
    bullet->Translate(forward * (CurrentSpeedMul() * Speed() * engine::Time::DeltaTime()), Space::World);
}

} // namespace game
