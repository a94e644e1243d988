#pragma once

// A modifier bound into a chain: adjusts a bullet's life-steal rate at assembly.

#include "game/Common.h"

namespace game {

class IProcessHitRecover {
public:
    virtual ~IProcessHitRecover() = default;

    virtual float ProcessHitRecover(float HitRecover) = 0;
};

} // namespace game
