/*
 * Heals the character that touched the pickup, not the level's recorded player; a character
 * without CharacterHealth still uses the pickup up.
 */
#include "game/Pickups/PickableHpRecover.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/Characters/Character.h"
#include "game/Characters/CharacterHealth.h"

namespace game {

REGISTER_COMPONENT(PickableHpRecover);

void PickableHpRecover::OnPick(Character& character)
{
    PickableObjects::OnPick(character);
    if (CharacterHealth* const health = character.GetComponent<CharacterHealth>()) health->AddHealth(AddHp);
}

} // namespace game
