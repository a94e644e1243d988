#pragma once

// One enemy per activation, at the world origin (not limited to the spawn rectangle).

#include <memory>

#include "game/EnemySpawn/WaveClip.h"
#include "game/EnemySpawn/WaveClipExecutor.h"

namespace game {

class WaveClip_CenterSpawn : public WaveClip {
public:
    std::unique_ptr<WaveClipExecutor> CreateWaveClipExecutor() const override;

    template <class V>
    void Fields(V& v)
    {
        WaveClip::Fields(v);
    }
};

class WaveClip_CenterSpawnExecutor : public WaveClipExecutor {
public:
    explicit WaveClip_CenterSpawnExecutor(const WaveClip_CenterSpawn& clip) : WaveClipExecutor(clip) {}

    // The clip as this kind (null if it is of another kind).
    const WaveClip_CenterSpawn* waveClipObj() const;
    void ActiveEnemy() override;
};

} // namespace game
