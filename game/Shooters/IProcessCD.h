#pragma once

// A modifier bound into a chain: adjusts a weapon's cool-down at each shot attempt.

#include "game/Common.h"

namespace game {

class IProcessCD {
public:
    virtual ~IProcessCD() = default;

    virtual float ProcessCD(float CD) = 0;
};

} // namespace game
