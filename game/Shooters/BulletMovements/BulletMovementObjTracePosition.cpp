/*
 * Homes a bullet by turning it, never by moving it. Init picks the target and the starting rate;
 * Update then speeds up the rate and turns the bullet until Active is cleared.
 */
#include "game/Shooters/BulletMovements/BulletMovementObjTracePosition.h"

#include "engine/time/Time.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Utils/BulletUtils.h"

namespace game {

REGISTER_ASSET_KIND(BulletMovementObj, BulletMovementObjTracePosition, "TracePosition");

std::shared_ptr<BulletMovementInstance> BulletMovementObjTracePosition::bulletMovementInstance() const
{
    return std::make_shared<BulletMovementObjTraceInstance>(*this);
}

BulletMovementObjTraceInstance::BulletMovementObjTraceInstance(const BulletMovementObj& obj)
    : BulletMovementInstance(obj), MoveObj(dynamic_cast<const BulletMovementObjTracePosition*>(&obj))
{
}

void BulletMovementObjTraceInstance::Init()
{
    BulletMovementInstance::Init();
    const PlayerWeapon* const weapon = _playerWeapon();
    // Looked up only here, so the bullet does not switch to another enemy later.
    targetTrans = weapon != nullptr ? weapon->FindNearsetTarget() : nullptr;
    angle = MoveObj != nullptr ? MoveObj->MaxAngle : 0.0f;
}

void BulletMovementObjTraceInstance::Update()
{
    Transform* const bullet = bulletTrans.Get();
    if (bullet != nullptr && MoveObj != nullptr) {
        const float deltaTime = Time::DeltaTime();
        if (const Transform* const target = targetTrans.Get()) RecordedPosition = target->Position();
        // The rate grows before it is used: 90 with an acceleration of 180 becomes 93.6 after 0.02
        // seconds, allowing about 1.87 degrees in that frame.
        angle += MoveObj->TraceAccelerate * deltaTime;
        if (Active && Vector3::Distance(bullet->Position(), RecordedPosition) < MoveObj->DeActivateDistance) {
            Active = false;
        } else if (Active) {
            bullet->SetRotation(BulletUtils::RotateToPos(*bullet, RecordedPosition, angle * deltaTime));
        }
    }
    // Runs even without a bullet or asset, so the age stays current.
    BulletMovementInstance::Update();
}

} // namespace game
