#pragma once

// Runs on the carrier's object before every IDamageGiver of the same hit (the
// on-hit sub-shooters fire from here, at the character about to be hit).

#include "game/Common.h"

namespace game {

class Character;

class IBeforeSendDmg {
public:
    virtual ~IBeforeSendDmg() = default;

    virtual void OnBeforeSendDmg(Character& character) = 0;
};

} // namespace game
