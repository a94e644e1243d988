#pragma once

// The bullet ends itself at Pos. The self-destroy hub tells the first such
// component of the bullet, after raising its own end event.

#include "engine/math/Vector3.h"
#include "game/Common.h"

namespace game {

class BulletDestroyAtPos {
public:
    virtual ~BulletDestroyAtPos() = default;
    virtual void OnBulletDestroyAtPos(Vector3 Pos) = 0;
};

} // namespace game
