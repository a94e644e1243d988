/*
 * Counts a bullet's life and ends the bullet when the count passes its limit. While motion_.index
 * is 0 or more, the motion system holds the running count and the setters write through to it;
 * otherwise Update adds the frame time here. Start, OnEnable and OnDisable switch between the two.
 */
#include "game/Bullets/SelfExpBulletByTime.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/Bullets/BulletMotionSystem.h"

namespace game {

REGISTER_COMPONENT(SelfExpBulletByTime);

float SelfExpBulletByTime::CurTime() const
{
    return motion_.index >= 0 ? motion_.system->LifetimeOf(motion_.index) : curTime;
}

void SelfExpBulletByTime::SetCurTime(float value)
{
    curTime = value;
    if (motion_.index >= 0) motion_.system->SetLifetime(motion_.index, value);
    if (curTime > boundaryTime) {
        SelfExp();
    }
}

void SelfExpBulletByTime::SetRequiredData(float boundary)
{
    boundaryTime = boundary;
    if (motion_.index >= 0) motion_.system->SetLifetimeLimit(motion_.index, boundary);
}

void SelfExpBulletByTime::Start()
{
    SelfDestroyConditions::Start();
    JoinMotion();
}

// Not called while the motion system counts for it.
void SelfExpBulletByTime::Update()
{
    SetCurTime(curTime + Time::DeltaTime());
}

void SelfExpBulletByTime::OnEnable()
{
    // Before the first Start this does nothing, because Start joins by itself after the base
    // class's own start.
    if (HasStarted()) JoinMotion();
}

void SelfExpBulletByTime::OnDisable() { LeaveMotion(); }

void SelfExpBulletByTime::JoinMotion()
{
    if (motion_.index >= 0) return;
    motion_.system = BulletMotionSystem::Of(gameObject().GetWorld());
    motion_.index = motion_.system != nullptr ? motion_.system->AddLifetime(*this) : -1;
    SetUpdateResting(motion_.index >= 0);
}

void SelfExpBulletByTime::LeaveMotion()
{
    if (motion_.index < 0) return;
    // Read back before the slot is released, so that counting resumes from the system's value, not
    // from a stale curTime.
    curTime = motion_.system->LifetimeOf(motion_.index);
    motion_.system->RemoveLifetime(motion_.index);
    motion_.index = -1;
    SetUpdateResting(false);
}

} // namespace game
