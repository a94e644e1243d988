#pragma once

// A modifier bound into a chain: adjusts the bullet count of a burst step.

#include "game/Common.h"

namespace game {

class IProcessBulletCount {
public:
    virtual ~IProcessBulletCount() = default;

    virtual int ProcessBulletCount(int DefaultCount) = 0;
};

} // namespace game
