#pragma once

// A cluster entering from afar: roundSpawnCount enemies per activation, on one
// random whole-degree bearing from the world origin at `distance`, each but the
// first scattered by up to angleOffset degrees and distanceOffset units. Not
// limited to the spawn rectangle.

#include "engine/assets/DesignerRanges.h"
#include <memory>

#include "game/EnemySpawn/WaveClip.h"
#include "game/EnemySpawn/WaveClipExecutor.h"

namespace game {

class WaveClip_Through : public WaveClip {
public:
    // Kept with the asset for the enemies' movers; spawning does not read it.
    float moveSpeed = 10.0f;
    int roundSpawnCount = 10;
    float distance = 30.0f;
    float distanceOffset = 2.0f;
    float angleOffset = 5.0f;

    std::unique_ptr<WaveClipExecutor> CreateWaveClipExecutor() const override;

    template <class V>
    void Fields(V& v)
    {
        WaveClip::Fields(v);
        v("moveSpeed", moveSpeed, Ranges::Speed);
        v("roundSpawnCount", roundSpawnCount, Ranges::ClipCount);
        v("distance", distance, Ranges::Position);
        v("distanceOffset", distanceOffset, Ranges::Position);
        v("angleOffset", angleOffset, Finite());
    }
};

class WaveClip_ThroughExecutor : public WaveClipExecutor {
public:
    explicit WaveClip_ThroughExecutor(const WaveClip_Through& clip) : WaveClipExecutor(clip) {}

    // The clip as this kind (null if it is of another kind).
    const WaveClip_Through* waveClipObj() const;
    void ActiveEnemy() override;
};

} // namespace game
