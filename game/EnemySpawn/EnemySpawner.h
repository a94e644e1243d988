#pragma once

// A test bench for enemies, outside the wave system: keeps a ring of enemies
// around a transform, one enemy more in each new ring. A new ring comes when
// Space goes down or when no enemy of the last ring is left. The enemies are
// not registered with the level registry.

#include <vector>

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Common.h"

namespace game {

class EnemySpawner : public Behaviour {
    ENGINE_COMPONENT(EnemySpawner)
public:
    // The plane the ring lies in: Vertical is the XY play plane, Horizontal XZ.
    enum class SpawnDirections { Horizontal = 0, Vertical = 1 };
    friend ENGINE_ENUM_NAMES(SpawnDirections, Horizontal, Vertical)

    // The ring's centre (the world origin when unset).
    Ref<Transform> Player;
    TemplateRef Enemy;
    // The size of the last ring.
    int SpawnCount = 0;
    // Ring radius.
    float Distance = 0.0f;
    // The last ring's objects.
    std::vector<Ref<GameObject>> CurrentEnemies;
    SpawnDirections spawnDirections = SpawnDirections::Horizontal;

    // A new ring of SpawnCount + 1 enemies, at a random start angle.
    void SpawnGroupOfEnemy();
    // A new ring when no enemy of the last one is left (an empty list included).
    void AutoSpawn();

    template <class V>
    void Fields(V& v)
    {
        v("Player", Player);
        v("Enemy", Enemy);
        v("SpawnCount", SpawnCount, Ranges::ClipCount);
        v("Distance", Distance, Ranges::Position);
        v("spawnDirections", spawnDirections);
    }

protected:
    void Update() override;

private:
    bool reportedNoEnemy_ = false;
};

} // namespace game
