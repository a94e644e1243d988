#pragma once

// A one-shot movement event at a set bullet time: re-target the bullet, turn
// it toward its target, or turn it along the player -> target line. Several
// flags may be set; they apply in that order.

#include <cstdint>

#include "engine/assets/Serialize.h"
#include "game/Common.h"
#include "game/Shooters/Shooter.h"

namespace game {

// Flags; data writes their sum as a number (6 = Target + LookAtTarget).
enum class MovementPointEnums : int32_t {
    Target = 2,
    LookAtTarget = 4,
    LookAtPlayer2Target = 8,
};

inline bool HasFlag(MovementPointEnums ways, MovementPointEnums flag)
{
    return (static_cast<int32_t>(ways) & static_cast<int32_t>(flag)) != 0;
}

struct MovementPoint {
    // Seconds of bullet time.
    float time = 0.0f;
    MovementPointEnums movementPointWays = static_cast<MovementPointEnums>(0);
    Shooter::Target target = Shooter::Target::Null;

    template <class V>
    void Fields(V& v)
    {
        v("time", time);
        v("movementPointWays", movementPointWays);
        v("target", target);
    }
};

// A bullet's own copy of one point: Enabled turns true once it has fired.
struct MovePoints {
    bool Enabled = false;
    MovementPoint point;
};

} // namespace game
