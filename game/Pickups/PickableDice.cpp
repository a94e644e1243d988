/*
 * Swaps other pickups for newly fired loot where they lie, either all of them or a single random
 * one.
 */
#include "game/Pickups/PickableDice.h"

#include <algorithm>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "game/Pickups/PickableComposite.h"

namespace game {

REGISTER_COMPONENT(PickableDice);

void PickableDice::OnPick(Character& character)
{
    PickableObjects::OnPick(character);
    // Listed before any spawner fires, so loot fired below is not rolled again.
    const std::vector<PickableObjects*> others = PickableComposite::ShuffledOthers(*this);
    // The list is shuffled, so taking the first is a random choice.
    const std::size_t n = diceEnum == DiceEnum::All ? others.size() : std::min<std::size_t>(others.size(), 1);
    for (std::size_t i = 0; i < n; ++i) {
        PickableObjects* const pickup = others[i];
        PickableComposite::FireSpawner(PickableSpawner, pickup->transform().Position(), "PickableDice");
        pickup->Consume();
    }
}

} // namespace game
