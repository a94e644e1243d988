#pragma once

// Told after each movement step how far the bullet moved since the last
// recorded position. Every IBulletMove listener hears a notice before any
// IBulletLateMove listener does.

#include "engine/math/Vector3.h"
#include "game/Common.h"

namespace game {

class IBulletMove {
public:
    virtual ~IBulletMove() = default;
    virtual void OnBulletMoveTo(float Dis, Vector3 Pos) = 0;
};

} // namespace game
