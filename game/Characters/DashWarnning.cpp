/*
 * Draws a growing line toward a point that OnStart fixes once. OnUpdate rereads the enemy's
 * position each tick, so the near end follows the enemy while the far end stays put.
 */
#include "game/Characters/DashWarnning.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/Characters/TaskUtils.h"

namespace game {

REGISTER_BT_NODE(DashWarnning, "DashWarnning");

void DashWarnning::OnAwake()
{
    bool created = false;
    line = TaskUtils::FindOrAddLine(*this, lineMaterial, Width.Value(), Width.Value(), created);
    if (created) line->SetEnabled(false);
}

void DashWarnning::OnStart()
{
    timeTicker = 0.0f;
    const Vector3 here = transform().Position();
    const Character* const player = TaskUtils::LevelPlayer();
    dashForward = player != nullptr ? TaskUtils::Direction(here, player->transform().Position()) : Vector3::Zero();
    dashDestination = here + dashForward * dashLength;
}

bt::TaskStatus DashWarnning::OnUpdate()
{
    LineRenderer* const warning = line.Get();
    // With 0.3 of 0.6 seconds gone the line is half grown. A duration of 0 fails this test before
    // the division below, and a missing line also ends the task at once with success.
    if (timeTicker < dashWarnningDuringTime && warning != nullptr) {
        timeTicker += Time::DeltaTime();
        const Vector3 here = transform().Position();
        TaskUtils::ShowLine(*warning, here,
                            Vector3::Lerp(here, dashDestination, Mathf::Clamp01(timeTicker / dashWarnningDuringTime)));
        return bt::TaskStatus::Running;
    }
    if (warning != nullptr) warning->SetEnabled(false);
    return bt::TaskStatus::Success;
}

} // namespace game
