#pragma once

// The bullet has arrived at its target: told by the movement module that
// chases a recorded player position once it stops chasing.

#include "game/Common.h"

namespace game {

class IReachTarget {
public:
    virtual ~IReachTarget() = default;
    virtual void ReachTarget() = 0;
};

} // namespace game
