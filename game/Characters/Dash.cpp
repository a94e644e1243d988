/*
 * Runs a warning and then a dash as one task, with FinishWarning telling the two phases apart.
 * OnStart takes the first aim and the times, and OnUpdate grows and turns the line, then decides
 * when each phase ends. OnFixedUpdate does the moving, along the dashDir the warning left behind.
 * The dash is bounded by time, so dashDestination only shapes the line.
 */
#include "game/Characters/Dash.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/Characters/TaskUtils.h"

namespace game {

REGISTER_BT_NODE(Dash, "Dash");

// Copies the designer settings alone; component references, timers and the aim keep their defaults
// until OnAwake and OnStart fill them.
Dash::Dash(const Dash& other)
    : bt::Action(other),
      dashSpeed(other.dashSpeed),
      DashLength(other.DashLength),
      dashAnimTriggerName(other.dashAnimTriggerName),
      WarningWidth(other.WarningWidth),
      WarningEnabled(other.WarningEnabled),
      DashWarningDuration(other.DashWarningDuration),
      DashCorrectSpeed(other.DashCorrectSpeed),
      lineMaterial(other.lineMaterial)
{
}

void Dash::OnAwake()
{
    rb = GetComponent<Rigidbody>();
    bool created = false;
    const float width = WarningWidth.Value();
    line = TaskUtils::FindOrAddLine(*this, lineMaterial.Value(), width, width, created);
    if (created) line->SetEnabled(false);
}

void Dash::OnStart()
{
    _mover = GetComponent<EnemyMover>();
    animator = GetComponentInChildren<Animator>();
    timeTicker = 0.0f;
    dashTimeTicker = 0.0f;
    const Character* const player = TaskUtils::LevelPlayer();
    const Vector3 here = transform().Position();
    // Without a player the aim is zero. Turning a zero vector leaves it zero, so the dash then
    // runs its time without a direction.
    dashDir = player != nullptr ? TaskUtils::Direction(here, player->transform().Position()) : Vector3::Zero();
    if (EnemyMover* const mover = _mover.Get()) mover->StopMove();
    dashDestination = here + dashDir * DashLength.Value();
    // Seconds of dashing: a length of 9 at speed 18 gives 0.5.
    DashDuration = DashLength.Value() / dashSpeed.Value();
    DashStartTime = std::numeric_limits<float>::infinity();
    WarningStartTime = Time::TimeSinceStart();
    FinishWarning = false;
}

bt::TaskStatus Dash::OnUpdate()
{
    const float now = Time::TimeSinceStart();
    if (!FinishWarning) {
        if (now >= WarningStartTime + DashWarningDuration.Value() || !WarningEnabled.Value()) {
            OnFinishWarning();
            return bt::TaskStatus::Running;
        }
        if (LineRenderer* const warning = line.Get()) {
            if (EnemyMover* const mover = _mover.Get()) mover->LerpLookAtPlayer();
            const float dt = Time::DeltaTime();
            timeTicker += dt;
            const Vector3 here = transform().Position();
            if (const Character* const player = TaskUtils::LevelPlayer()) {
                const Vector3 offset = player->transform().Position() - here;
                const float length = offset.Magnitude();
                const Vector3 to = length > 0.00001f ? Vector3(offset.x / length, offset.y / length, 0.0f) : Vector3::Zero();
                // The z part of the cross product picks the turning side: aim (1, 0) with the
                // player at (0, 1) gives 1, so it turns counter-clockwise. A zero result counts as
                // clockwise.
                const float sign = dashDir.x * to.y - dashDir.y * to.x > 0.0f ? 1.0f : -1.0f;
                // At 50 degrees per second a 0.02 s frame turns the aim by 1 degree, however far
                // off the player is.
                const float radians = sign * DashCorrectSpeed.Value() * dt * Mathf::Deg2Rad;
                const float c = std::cos(radians);
                const float s = std::sin(radians);
                dashDir = Vector3(dashDir.x * c - dashDir.y * s, dashDir.x * s + dashDir.y * c, dashDir.z);
                dashDestination = here + dashDir * DashLength.Value();
            }
            const float duration = DashWarningDuration.Value();
            // The drawn share of the line: 0.4 s into a 0.8 s warning it reaches half way.
            const float grown = duration > 0.0f ? Mathf::Clamp01(timeTicker / duration) : 1.0f;
            TaskUtils::ShowLine(*warning, here, Vector3::Lerp(here, dashDestination, grown));
        }
        return bt::TaskStatus::Running;
    }
    if (now > DashStartTime + DashDuration) {
        OnFinishDash();
        return bt::TaskStatus::Success;
    }
    return bt::TaskStatus::Running;
}

void Dash::OnFixedUpdate()
{
    // Only the dash itself moves; the warning stands still.
    if (!FinishWarning) return;
    if (Time::TimeSinceStart() < DashStartTime + DashDuration) {
        if (EnemyMover* const mover = _mover.Get()) mover->MoveBySpeed(dashDir.XY(), dashSpeed.Value());
    }
}

void Dash::OnFinishWarning()
{
    if (LineRenderer* const warning = line.Get()) warning->SetEnabled(false);
    if (Animator* const anim = animator.Get()) anim->SetTrigger(dashAnimTriggerName.Value());
    FinishWarning = true;
    // Timed from the tick that really ended the warning, so a late frame does not shorten the
    // dash.
    DashStartTime = Time::TimeSinceStart();
}

void Dash::OnFinishDash()
{
    if (EnemyMover* const mover = _mover.Get()) mover->StopMove();
}

} // namespace game
