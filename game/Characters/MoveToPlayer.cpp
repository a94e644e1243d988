/*
 * Approaches through Moving on physics steps, while OnUpdate checks the clock and then the
 * distance.
 */
#include "game/Characters/MoveToPlayer.h"

#include "game/Characters/TaskUtils.h"

namespace game {

REGISTER_BT_NODE(MoveToPlayer, "MoveToPlayer");

bt::TaskStatus MoveToPlayer::OnUpdate()
{
    if (TimeIsOut()) return bt::TaskStatus::Success;
    // The player test matters when ThresholdDis is infinite: the distance without a player is
    // infinite too and would otherwise count as arrival.
    if (TaskUtils::LevelPlayer() != nullptr && GetPlayerDistance() <= ThresholdDis.Value())
        return bt::TaskStatus::Success;
    return bt::TaskStatus::Running;
}

void MoveToPlayer::Moving()
{
    if (EnemyMover* const mover = _mover.Get()) {
        mover->MoveTowardsPlayer();
        mover->LerpLookAtPlayer();
    }
}

} // namespace game
