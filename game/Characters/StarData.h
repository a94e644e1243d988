#pragma once

// Where the player's three star icons sit: the middle icon at CenterOffset
// from the player, its neighbours one Distance step to either side, each icon
// scaled by Scale when it is made.
//
// In data: "starData": { "CenterOffset": [0, 0.8, -1], "Distance": [0.35, 0, 0], "Scale": 1 }

#include "engine/assets/Serialize.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"

namespace game {

struct StarData {
    Vector3 CenterOffset;
    Vector3 Distance;
    float Scale = 1.0f;

    template <class V>
    void Fields(V& v)
    {
        v("CenterOffset", CenterOffset);
        v("Distance", Distance);
        v("Scale", Scale);
    }
};

} // namespace game
