#pragma once

// The level's designer-placed spawn positions, the distance around the player
// inside which none is used, and the spawn rectangle (with a margin kept inside
// it) that the point and ring clips keep their enemies in.

#include <vector>

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/Serialize.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"
#include "game/Utils/Singleton.h"

namespace game {

class LevelSpawnPoints : public Singleton<LevelSpawnPoints> {
    ENGINE_COMPONENT(LevelSpawnPoints)

    std::vector<Vector3> SpawnPositions;
    // Points this close to the player (or closer) are not used.
    float PlayerProtectDistance = 0.0f;
    // The spawn rectangle in world units.
    float MinX = 0.0f;
    float MaxX = 0.0f;
    float MinY = 0.0f;
    float MaxY = 0.0f;
    // Margin kept inside the rectangle.
    float Bleed = 0.0f;

    // The spawn positions, in list order, strictly farther than
    // PlayerProtectDistance from the player (the world origin without a player).
    std::vector<Vector3> GetAvailableSpawnPoints() const;
    // The available points in random order: one uniform key in [0, 1] per point,
    // drawn in list order, then sorted by key.
    std::vector<Vector3> GetRandomSpawnPoints() const;
    // The available points nearest to the player (or the origin) first; equal
    // distances keep list order.
    std::vector<Vector3> GetNearestSpawnPoints() const;
    // x into [MinX + Bleed, MaxX - Bleed], y into [MinY + Bleed, MaxY - Bleed],
    // z = 0. Below the lower end gives the lower end, otherwise above the upper
    // end gives the upper end (so an empty range sends everything not below its
    // lower end to its upper end).
    Vector3 LimitPointPos(Vector3 Pos) const;

    // Where the spawn rules measure from: the player's position, or the world
    // origin when there is no player (never made, or destroyed).
    static Vector3 PlayerPositionOrOrigin();

    template <class V>
    void Fields(V& v)
    {
        v("SpawnPositions", SpawnPositions, Ranges::Position);
        v("PlayerProtectDistance", PlayerProtectDistance, Ranges::Position);
        v("MinX", MinX, Ranges::Position);
        v("MaxX", MaxX, Ranges::Position);
        v("MinY", MinY, Ranges::Position);
        v("MaxY", MaxY, Ranges::Position);
        v("Bleed", Bleed);
    }
};

} // namespace game
