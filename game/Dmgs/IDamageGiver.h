#pragma once

// A sender-side reaction to a hit, found on the carrier's own object and called
// in component order (hit effects, destroy on hit, movement-module reactions).

#include "game/Common.h"

namespace game {

class Character;

class IDamageGiver {
public:
    virtual ~IDamageGiver() = default;

    virtual void OnGiveDamage(Character& character) = 0;
};

} // namespace game
