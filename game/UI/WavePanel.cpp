/*
 * Registers the panel type so that component data can name it.
 */
#include "game/UI/WavePanel.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(WavePanel);

} // namespace game
