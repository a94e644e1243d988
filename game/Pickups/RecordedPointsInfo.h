#pragma once

// One recorded pose of a moving star: where it was and how it was turned.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"

namespace game {

struct RecordedPointsInfo {
    Vector3 Pos;
    Quaternion Rot;

    RecordedPointsInfo(Vector3 pos, Quaternion rot) : Pos(pos), Rot(rot) {}
};

} // namespace game
