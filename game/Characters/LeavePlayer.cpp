/*
 * Ends on the clock or the distance, both tested in OnUpdate, while physics steps drive the mover
 * away through Moving.
 */
#include "game/Characters/LeavePlayer.h"

namespace game {

REGISTER_BT_NODE(LeavePlayer, "LeavePlayer");

bt::TaskStatus LeavePlayer::OnUpdate()
{
    if (TimeIsOut()) return bt::TaskStatus::Success;
    // With the default infinite threshold, only the timeout ends the move while a player exists.
    if (GetPlayerDistance() >= ThresholdDis.Value()) return bt::TaskStatus::Success;
    return bt::TaskStatus::Running;
}

void LeavePlayer::Moving()
{
    if (EnemyMover* const mover = _mover.Get()) {
        mover->LeavePlayer();
        mover->LerpLookAtPlayer();
    }
}

} // namespace game
