/*
 * Picks one direction at start and repeats it on each physics step that has a player, until the
 * clock runs out.
 */
#include "game/Characters/MoveToRandom.h"

#include "game/EnemySpawn/LevelSpawnPoints.h"

namespace game {

REGISTER_BT_NODE(MoveToRandom, "MoveToRandom");

void MoveToRandom::OnStart()
{
    MoveAction::OnStart();
    // Zeroed before the early return, so a run without spawn points does not reuse the previous
    // direction.
    forward = Vector3::Zero();
    const LevelSpawnPoints* const points = LevelSpawnPoints::Instance();
    if (points == nullptr) return;
    const std::vector<Vector3> random = points->GetRandomSpawnPoints();
    if (!random.empty()) forward = random.front() - transform().Position();
}

bt::TaskStatus MoveToRandom::OnUpdate()
{
    return TimeIsOut() ? bt::TaskStatus::Success : bt::TaskStatus::Running;
}

void MoveToRandom::Moving()
{
    if (EnemyMover* const mover = _mover.Get()) {
        mover->Move(forward.XY(), 1.0f);
        mover->LerpLookAtPlayer();
    }
}

} // namespace game
