/*
 * Registers the marker component, which adds no behaviour of its own.
 */
#include "game/MoveFunction/SimpleMovement.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(SimpleMovement);

} // namespace game
