/*
 * Moves the enemy to a random spawn point, then keeps it turning toward the player until TimeIsOut
 * ends the task. OnEnd swaps the start effect for the end effect and switches the character model
 * on.
 */
#include "game/Characters/FlashEnd.h"

#include "engine/core/Instantiate.h"
#include "game/Characters/Character.h"
#include "game/EnemySpawn/LevelSpawnPoints.h"

namespace game {

REGISTER_BT_NODE(FlashEnd, "FlashEnd");

void FlashEnd::OnStart()
{
    MoveAction::OnStart();
    if (const LevelSpawnPoints* const points = LevelSpawnPoints::Instance()) {
        const std::vector<Vector3> random = points->GetRandomSpawnPoints();
        if (!random.empty()) {
            // Body and transform are both set, since the start effect below is placed from the
            // transform in this same call. With no spawn points the enemy stays where it is.
            if (Rigidbody* const rb = GetComponent<Rigidbody>()) rb->SetPosition(random.front());
            transform().SetPosition(random.front());
        }
    }
    // Cleared first so that OnEnd cannot act on an effect from an earlier run.
    CurrentStartParticles = nullptr;
    if (const GameObject* const effect = StartParticles.Value().Get())
        CurrentStartParticles = Instantiate(*effect, transform().Position(), Quaternion::Identity());
}

bt::TaskStatus FlashEnd::OnUpdate()
{
    return TimeIsOut() ? bt::TaskStatus::Success : bt::TaskStatus::Running;
}

void FlashEnd::Moving()
{
    if (EnemyMover* const mover = _mover.Get()) mover->LerpLookAtPlayer();
}

void FlashEnd::OnEnd()
{
    MoveAction::OnEnd();
    Destroy(CurrentStartParticles);
    if (const GameObject* const effect = EndParticles.Value().Get())
        Instantiate(*effect, transform().Position(), Quaternion::Identity());
    if (const Character* const character = GetComponent<Character>()) {
        if (GameObject* const model = character->CharacterModel.Get()) model->SetActive(true);
    }
}

} // namespace game
