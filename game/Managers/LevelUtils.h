#pragma once

// The target queries shooters, bullets, movement modules and the player's
// weapons ask of the level registry. Distances are full 3-D distances; a
// destroyed entry is never returned. Each answer is the transform of the
// chosen enemy's object, for use at once (hold it in a Ref<Transform>).

#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"

namespace game {

class LevelUtils {
public:
    // The live Enemy-team entry strictly nearest to Pos (ties keep the earlier entry); null for none.
    static Transform* FindNearestEnemy(Vector3 Pos);
    // The entry at a uniform random index (one draw), with no team test; null
    // for an empty list or when that entry has been destroyed.
    static Transform* FindRandomEnemy();
    // FindNearestEnemy at the player's position; null without a player.
    static Transform* FindNearestEnemyOfPlayer();
    // Of the MaxCount live entries nearest to the player (stable: equal distances
    // keep their list order), those strictly closer than Distance, nearest first.
    // No team test. Empty without a player or for MaxCount <= 0.
    static std::vector<Transform*> FindNearesetEnemiesOfPlayer(float Distance, int MaxCount);
};

} // namespace game
