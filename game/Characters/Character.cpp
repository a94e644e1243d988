/*
 * Registers the base character and the player's kind as components.
 */
#include "game/Characters/Character.h"

#include "engine/assets/ComponentRegistry.h"

REGISTER_COMPONENT(game::Character);
REGISTER_COMPONENT(game::Character_Player);
