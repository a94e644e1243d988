#pragma once

// A death hook: every component of a character's object that implements it is
// called, in component order, when the character dies (a death shot, loot).

#include "game/Common.h"

namespace game {

class CharacterDeath {
public:
    virtual ~CharacterDeath() = default;

    virtual void OnDeath() = 0;
};

} // namespace game
