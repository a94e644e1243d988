#pragma once

// The same move notice as IBulletMove, delivered once every IBulletMove
// listener of the bullet has had it: a distance limit listening here lets the
// distance-triggered sub-shots of the same notice go off first.

#include "engine/math/Vector3.h"
#include "game/Common.h"

namespace game {

class IBulletLateMove {
public:
    virtual ~IBulletLateMove() = default;
    virtual void OnBulletMoveTo(float Dis, Vector3 Pos) = 0;
};

} // namespace game
