#pragma once

// A ring of enemies around the player: SpawnCount enemies per activation,
// evenly spaced in angle (each turned by its own random share of
// AngleOffsetRange), at SpawnDistance scattered by DistanceScatter, kept inside
// the spawn rectangle and never closer than MinDistance to the player.

#include "engine/assets/DesignerRanges.h"
#include <memory>

#include "game/EnemySpawn/WaveClip.h"
#include "game/EnemySpawn/WaveClipExecutor.h"

namespace game {

class WaveClip_Default : public WaveClip {
public:
    static constexpr float MinDistance = 6.0f;

    // Ring radius.
    float SpawnDistance = 10.0f;
    // Share of the 36 ring places used per activation (0 to 1).
    float Density = 0.0f;
    // Radius scatter, as a share of SpawnDistance either way (0 to 1).
    float DistanceScatter = 0.0f;
    // Extra turn of each enemy, as a share of a full turn (0 to 1).
    float AngleScatter = 0.0f;

    // Density x 36, to the nearest whole number (halves to even).
    float SpawnCount() const;
    // AngleScatter x 360 degrees, to the nearest whole number (halves to even).
    float AngleOffsetRange() const;

    std::unique_ptr<WaveClipExecutor> CreateWaveClipExecutor() const override;

    template <class V>
    void Fields(V& v)
    {
        WaveClip::Fields(v);
        v("SpawnDistance", SpawnDistance, Ranges::Position);
        v("Density", Density, Ranges::Fraction);
        v("DistanceScatter", DistanceScatter, Ranges::Fraction);
        v("AngleScatter", AngleScatter, Ranges::Fraction);
    }
};

class WaveClip_DefaultExecutor : public WaveClipExecutor {
public:
    explicit WaveClip_DefaultExecutor(const WaveClip_Default& clip) : WaveClipExecutor(clip) {}

    // The clip as this kind (null if it is of another kind).
    const WaveClip_Default* waveClipObj() const;
    void ActiveEnemy() override;
};

} // namespace game
