#pragma once

#include "engine/math/Vector3.h"
#include "game/Common.h"

namespace game {

// Copies of a vector with one component dropped, for flattening onto a plane.
class VectorUtils {
public:
    static constexpr Vector3 SetZ0(Vector3 vec) { return {vec.x, vec.y, 0.0f}; }
    static constexpr Vector3 SetY0(Vector3 vec) { return {vec.x, 0.0f, vec.z}; }
    static constexpr Vector3 SetX0(Vector3 vec) { return {0.0f, vec.y, vec.z}; }
};

} // namespace game
