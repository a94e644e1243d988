/*
 * Credits the shared gold first, then lets the base pick take the coin off the field.
 */
#include "game/Pickups/Coin.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/Save/SharedData.h"

namespace game {

REGISTER_COMPONENT(Coin);

void Coin::OnPick(Character& character)
{
    SharedData::Gold += Value;
    PickableObjects::OnPick(character);
}

} // namespace game
