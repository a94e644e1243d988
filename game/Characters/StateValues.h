#pragma once

// A snapshot of a ShootableStates: its scale, whether it is highlighted, its
// light intensity.

#include "game/Common.h"

namespace game {

struct StateValues {
    float Scale = 0.0f;
    bool IsOnHighLight = false;
    float Intensity = 0.0f;
};

} // namespace game
