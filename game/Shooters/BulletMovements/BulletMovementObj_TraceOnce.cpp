/*
 * Counts frame time in Update until the set moment has passed, then lets TraceNearestEnemy turn
 * the bullet a single time, ahead of that frame's base step.
 */
#include "game/Shooters/BulletMovements/BulletMovementObj_TraceOnce.h"

#include "engine/time/Time.h"
#include "game/Managers/LevelUtils.h"
#include "game/Utils/BulletUtils.h"

namespace game {

REGISTER_ASSET_KIND(BulletMovementObj, BulletMovementObj_TraceOnce, "TraceOnce");

std::shared_ptr<BulletMovementInstance> BulletMovementObj_TraceOnce::bulletMovementInstance() const
{
    return std::make_shared<BulletMovementObjTraceOnceInstance>(*this);
}

BulletMovementObjTraceOnceInstance::BulletMovementObjTraceOnceInstance(const BulletMovementObj& obj)
    : BulletMovementInstance(obj), MoveObj(dynamic_cast<const BulletMovementObj_TraceOnce*>(&obj))
{
}

void BulletMovementObjTraceOnceInstance::Update()
{
    TimeCounter += Time::DeltaTime();
    // The comparison is strict, so a TraceTimePoint of 0 fires on the first Update whose frame
    // time is above zero.
    if (MoveObj != nullptr && TimeCounter > MoveObj->TraceTimePoint && !Actived) {
        // Set before the attempt and never cleared, so an early return in TraceNearestEnemy does
        // not lead to another try on the next frame.
        Actived = true;
        TraceNearestEnemy();
    }
    BulletMovementInstance::Update();
}

void BulletMovementObjTraceOnceInstance::TraceNearestEnemy()
{
    Transform* const bullet = bulletTrans.Get();
    // The asset is not read in this method, so only the bullet needs a check.
    if (bullet == nullptr) return;
    // Any registered enemy will do for the test; the aim is the one nearest the player.
    if (LevelUtils::FindNearestEnemy(bullet->Position()) == nullptr) return;
    const Transform* const enemy = LevelUtils::FindNearestEnemyOfPlayer();
    if (enemy == nullptr) return;
    bullet->SetRotation(BulletUtils::GetBulletRot(enemy->Position() - bullet->Position()));
}

} // namespace game
