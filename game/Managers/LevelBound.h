#pragma once

// A rectangle of the level in the XY plane with an inside test. Edges belong
// to the outside.
//
// In a scene: { "type": "LevelBound", "MinX": -12, "MaxX": 12, "MinY": -20, "MaxY": 20 }

#include "engine/assets/DesignerRanges.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"
#include "game/Utils/Singleton.h"

namespace game {

class LevelBound : public Singleton<LevelBound> {
    ENGINE_COMPONENT(LevelBound)
    LevelBound() = default;

    float MinX = 0.0f;
    float MaxX = 0.0f;
    float MinY = 0.0f;
    float MaxY = 0.0f;

    // Strictly inside on both axes; z is ignored.
    bool InLevelBound(Vector3 Pos) const;

    template <class V>
    void Fields(V& v)
    {
        v("MinX", MinX, Ranges::Position);
        v("MaxX", MaxX, Ranges::Position);
        v("MinY", MinY, Ranges::Position);
        v("MaxY", MaxY, Ranges::Position);
    }
};

} // namespace game
