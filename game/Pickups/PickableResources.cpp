/*
 * The base pick runs before the type is tested, so both types leave the field and only Key changes
 * a shared count.
 */
#include "game/Pickups/PickableResources.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/Save/SharedData.h"

namespace game {

REGISTER_COMPONENT(PickableResources);

void PickableResources::OnPick(Character& character)
{
    PickableObjects::OnPick(character);
    if (ResourcesType == PickableResourcesEnum::Key) SharedData::KeyCount += 1;
}

} // namespace game
