#pragma once

// One group per available spawn point, the points nearest the player first:
// up to GroupCount groups of CountPerGroup enemies per activation, each enemy
// scattered by up to RandomOffset on both axes and kept inside the spawn rectangle.

#include "engine/assets/DesignerRanges.h"
#include <memory>

#include "game/EnemySpawn/WaveClip.h"
#include "game/EnemySpawn/WaveClipExecutor.h"

namespace game {

class WaveClip_RoundSpawn : public WaveClip {
public:
    float RandomOffset = 0.0f;

    std::unique_ptr<WaveClipExecutor> CreateWaveClipExecutor() const override;

    template <class V>
    void Fields(V& v)
    {
        WaveClip::Fields(v);
        v("RandomOffset", RandomOffset, Ranges::Position);
    }
};

class WaveClip_RoundSpawnExecutor : public WaveClipExecutor {
public:
    explicit WaveClip_RoundSpawnExecutor(const WaveClip_RoundSpawn& clip) : WaveClipExecutor(clip) {}

    // The clip as this kind (null if it is of another kind).
    const WaveClip_RoundSpawn* waveClipObj() const;
    void ActiveEnemy() override;
};

} // namespace game
