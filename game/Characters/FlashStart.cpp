/*
 * Times the vanishing with MoveAction's clock alone: OnStart spawns an effect, OnUpdate waits for
 * the limit, and OnEnd swaps effects and hides the model.
 */
#include "game/Characters/FlashStart.h"

#include "engine/core/Instantiate.h"
#include "game/Characters/Character.h"

namespace game {

REGISTER_BT_NODE(FlashStart, "FlashStart");

void FlashStart::OnStart()
{
    MoveAction::OnStart();
    // Cleared first, so a run without a start template leaves OnEnd no reference from an earlier
    // run.
    CurrentStartParticles = nullptr;
    if (const GameObject* const effect = StartParticles.Value().Get())
        CurrentStartParticles = Instantiate(*effect, transform().Position(), Quaternion::Identity());
}

bt::TaskStatus FlashStart::OnUpdate()
{
    return TimeIsOut() ? bt::TaskStatus::Success : bt::TaskStatus::Running;
}

void FlashStart::Moving() {}

void FlashStart::OnEnd()
{
    // Runs first, so EndWeapon fires ahead of the SetActive(false) below.
    MoveAction::OnEnd();
    Destroy(CurrentStartParticles);
    if (const GameObject* const effect = EndParticles.Value().Get())
        Instantiate(*effect, transform().Position(), Quaternion::Identity());
    if (const Character* const character = GetComponent<Character>()) {
        if (GameObject* const model = character->CharacterModel.Get()) model->SetActive(false);
    }
}

} // namespace game
