/*
 * Removes the pickup through the base, then takes kDamage from each listed enemy that has a
 * CharacterHealth.
 */
#include "game/Pickups/PickableBomb.h"

#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "game/Characters/Character.h"
#include "game/Characters/CharacterHealth.h"
#include "game/Managers/LevelManager.h"

namespace game {

REGISTER_COMPONENT(PickableBomb);

void PickableBomb::OnPick(Character& character)
{
    PickableObjects::OnPick(character);
    LevelManager* const level = LevelManager::Instance();
    if (level == nullptr) return;
    // A copy: every death takes its enemy off the level's list.
    const std::vector<Ref<Character>> enemies = level->CurrentEnemies;
    for (const Ref<Character>& enemy : enemies) {
        Character* const target = enemy.Get();
        // The copied list holds references, not the characters themselves, so an entry can resolve
        // to null by the time its turn comes.
        if (target == nullptr) continue;
        if (CharacterHealth* const health = target->GetComponent<CharacterHealth>()) health->SubHealth(kDamage);
    }
}

} // namespace game
