#pragma once

// One group per available spawn point, the points in random order: up to
// GroupCount groups of CountPerGroup enemies per activation, each enemy scattered
// by up to RandomOffset on both axes and kept inside the spawn rectangle.

#include "engine/assets/DesignerRanges.h"
#include <memory>

#include "game/EnemySpawn/WaveClip.h"
#include "game/EnemySpawn/WaveClipExecutor.h"

namespace game {

class WaveClip_RandomSpawn : public WaveClip {
public:
    float RandomOffset = 2.0f;

    std::unique_ptr<WaveClipExecutor> CreateWaveClipExecutor() const override;

    template <class V>
    void Fields(V& v)
    {
        WaveClip::Fields(v);
        v("RandomOffset", RandomOffset, Ranges::Position);
    }
};

class WaveClip_RandomSpawnExecutor : public WaveClipExecutor {
public:
    explicit WaveClip_RandomSpawnExecutor(const WaveClip_RandomSpawn& clip) : WaveClipExecutor(clip) {}

    // The clip as this kind (null if it is of another kind).
    const WaveClip_RandomSpawn* waveClipObj() const;
    void ActiveEnemy() override;
};

} // namespace game
