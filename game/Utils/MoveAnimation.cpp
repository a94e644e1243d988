/*
 * Moves an object along a curve by a routine that sets its position once a frame until the time is
 * up.
 */
#include "game/Utils/MoveAnimation.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace game {

void MoveAnimation::Move(std::function<void()> act)
{
    // A routine cannot run on an inactive object; the move then never happens.
    if (!gameObject().ActiveInHierarchy()) {
        return;
    }
    StartRoutine(MoveRoutine(std::move(act)));
}

Routine MoveAnimation::MoveRoutine(std::function<void()> act)
{
    const float start = Time::TimeSinceStart();
    // A MoveTime of 0 skips the loop, so the division below never sees it.
    while (Time::TimeSinceStart() < start + MoveTime) {
        // With MoveTime 2, half a second in evaluates the curve at 0.25; the clamp stops
        // overshoot.
        const float p = Mathf::Clamp01(curve.Evaluate((Time::TimeSinceStart() - start) / MoveTime));
        transform().SetPosition(StartPos + (EndPos - StartPos) * p);
        co_await NextFrame{};
    }
    if (act) {
        act();
    }
    transform().SetPosition(EndPos);
    if (SelfDestroy) {
        Destroy(this);
    }
}

REGISTER_COMPONENT(MoveAnimation);

} // namespace game
