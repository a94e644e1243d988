/*
 * Moves a bullet toward the player and then pins it there. The target is taken when the instance
 * is built, and each Update past the delay records its position, then either steps toward it or
 * copies it, depending on Active.
 */
#include "game/Shooters/BulletMovements/BulletMovementObjTracePlayerPos.h"

#include "engine/time/Time.h"
#include "game/Bullets/IReachTarget.h"
#include "game/Managers/LevelManager.h"

namespace game {

REGISTER_ASSET_KIND(BulletMovementObj, BulletMovementObjTracePlayerPos, "TracePlayerPos");

std::shared_ptr<BulletMovementInstance> BulletMovementObjTracePlayerPos::bulletMovementInstance() const
{
    return std::make_shared<BulletMovementObjTracePlayerPosInstance>(*this);
}

BulletMovementObjTracePlayerPosInstance::BulletMovementObjTracePlayerPosInstance(const BulletMovementObj& obj)
    : BulletMovementInstance(obj), MoveObj(dynamic_cast<const BulletMovementObjTracePlayerPos*>(&obj))
{
    const LevelManager* const level = Level();
    // Chosen once; a player who appears later is not picked up.
    if (level != nullptr && level->PlayerExist()) targetTrans = &level->CurrentPlayer->transform();
}

void BulletMovementObjTracePlayerPosInstance::Init() { BulletMovementInstance::Init(); }

void BulletMovementObjTracePlayerPosInstance::Update()
{
    ExistTime = Time::TimeSinceStart() - StartTime;
    Transform* const bullet = bulletTrans.Get();
    if (bullet == nullptr || MoveObj == nullptr || ExistTime < MoveObj->Delay) return;
    const Transform* const target = targetTrans.Get();
    // With the target gone, the last recorded place stays the goal of the chase.
    if (target != nullptr) RecordedPosition = target->Position();
    if (Active) {
        if (Vector3::Distance(bullet->Position(), RecordedPosition) < MoveObj->DeActivateDistance) {
            // Cleared before the report, so ReachTarget is called once at most.
            Active = false;
            if (IReachTarget* const reach = bullet->gameObject().GetComponent<IReachTarget>()) reach->ReachTarget();
        }
        // The arrival frame still takes its step.
        const Vector3 toTarget = (RecordedPosition - bullet->Position()).Normalized();
        // At Speed 6 a frame of 0.02 seconds moves 0.12 units, along world axes so the bullet's
        // own rotation has no effect.
        bullet->Translate(toTarget * (MoveObj->Speed * Time::DeltaTime()), Space::World);
    } else if (target != nullptr) {
        bullet->SetPosition(target->Position());
    }
}

} // namespace game
