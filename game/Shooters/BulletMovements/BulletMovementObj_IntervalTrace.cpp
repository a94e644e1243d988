/*
 * Gathers frame time in Update and, whenever an attempt falls due, lets TraceNearestEnemy turn the
 * bullet before the base step runs.
 */
#include "game/Shooters/BulletMovements/BulletMovementObj_IntervalTrace.h"

#include "engine/time/Time.h"
#include "game/Managers/LevelUtils.h"
#include "game/Utils/BulletUtils.h"

namespace game {

REGISTER_ASSET_KIND(BulletMovementObj, BulletMovementObj_IntervalTrace, "IntervalTrace");

std::shared_ptr<BulletMovementInstance> BulletMovementObj_IntervalTrace::bulletMovementInstance() const
{
    return std::make_shared<BulletMovementObjIntervalTraceInstance>(*this);
}

BulletMovementObjIntervalTraceInstance::BulletMovementObjIntervalTraceInstance(const BulletMovementObj& obj)
    : BulletMovementInstance(obj), MoveObj(dynamic_cast<const BulletMovementObj_IntervalTrace*>(&obj))
{
}

void BulletMovementObjIntervalTraceInstance::Update()
{
    TimeCounter += Time::DeltaTime();
    // The count is tested before it is raised, so MaxTraceCount 4 lets counts 0 to 4 through. The
    // counter restarts from zero and drops any overshoot: with 0.1 s frames, an interval of 0.25
    // gives an attempt every 0.3 s.
    if (MoveObj != nullptr && TimeCounter > MoveObj->interval && TraceCount <= MoveObj->MaxTraceCount) {
        TimeCounter = 0.0f;
        TraceNearestEnemy();
        ++TraceCount;
    }
    BulletMovementInstance::Update();
}

void BulletMovementObjIntervalTraceInstance::TraceNearestEnemy()
{
    Transform* const bullet = bulletTrans.Get();
    if (bullet == nullptr || MoveObj == nullptr) return;
    const Transform* const target = LevelUtils::FindNearestEnemy(bullet->Position());
    if (target == nullptr) return;
    const Vector3 toTarget = target->Position() - bullet->Position();
    // The angle is measured from the bullet's current heading, so an earlier turn moves the cone.
    // With 60, a target 59 degrees off is faced at once and one at exactly 60 is ignored.
    if (Vector3::Angle(toTarget, bullet->Up()) < MoveObj->MaxTraceAngle) {
        bullet->SetRotation(BulletUtils::GetBulletRot(toTarget));
    }
}

} // namespace game
