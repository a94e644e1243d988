#pragma once

// The particle copy a status effect shows on its character: made at the
// host's position with no rotation and made a child of the host's object
// (keeping its world position), so it follows the character and goes with it.

#include "engine/assets/TemplateRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Common.h"

namespace game {

class CharacterBuff;

// None when the template or the host is missing.
Ref<GameObject> AttachBuffParticles(const TemplateRef& particles, CharacterBuff* host);

} // namespace game
