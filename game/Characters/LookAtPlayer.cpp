/*
 * Stamps the start time, then turns the enemy on each tick until the elapsed time passes the
 * limit.
 */
#include "game/Characters/LookAtPlayer.h"

#include "engine/time/Time.h"
#include "game/Characters/EnemyMover.h"

namespace game {

REGISTER_BT_NODE(LookAtPlayer, "LookAtPlayer");

void LookAtPlayer::OnStart() { StartTime = Time::TimeSinceStart(); }

bt::TaskStatus LookAtPlayer::OnUpdate()
{
    // Strictly greater: with time 0.5, a tick at exactly 0.5 s still turns the enemy and keeps the
    // task running.
    if (Time::TimeSinceStart() - StartTime > time.Value()) return bt::TaskStatus::Success;
    if (EnemyMover* const mover = GetComponent<EnemyMover>()) mover->LerpLookAtPlayer();
    return bt::TaskStatus::Running;
}

} // namespace game
