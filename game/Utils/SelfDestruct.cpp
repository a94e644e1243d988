/*
 * Schedules the object's destruction once, at Start, with DestructTime as the delay.
 */
#include "game/Utils/SelfDestruct.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"

namespace game {

void SelfDestruct::Start() { Destroy(&gameObject(), DestructTime); }

REGISTER_COMPONENT(SelfDestruct);

} // namespace game
