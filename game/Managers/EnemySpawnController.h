#pragma once

// Runs one wave at a time: at the wave's start it makes one executor per clip,
// each of which makes all of its clip's enemies at once, inactive; then, each
// frame, it ticks every executor on the wave's 20-second clock. FinishSpawn
// turns true once every clip's window, plus the enemy appear delay, is over.
// Owned by the level controller, made on the first wave and reused; it keeps
// the last wave after it has finished and stops ticking it.

#include <memory>
#include <vector>

#include "game/Common.h"
#include "game/EnemySpawn/WaveClipExecutor.h"

namespace game {

class Wave;

class EnemySpawnController {
public:
    EnemySpawnController() = default;
    // A wave in progress belongs to one controller; holders keep it by value,
    // in a std::unique_ptr or a std::optional and are not copied with it.
    EnemySpawnController(const EnemySpawnController&) = delete;
    EnemySpawnController& operator=(const EnemySpawnController&) = delete;
    EnemySpawnController(EnemySpawnController&&) = default;
    EnemySpawnController& operator=(EnemySpawnController&&) = default;

    // The running wave (a designer asset; it outlives the wave).
    const Wave* CurrentWave = nullptr;
    // Game-clock time at which the wave started.
    float TimeAfterWaveStart = 0.0f;
    // One per clip, in the wave's order.
    std::vector<std::unique_ptr<WaveClipExecutor>> waveClipExecutors;
    bool FinishSpawn = false;

    // Starts `wave` now: replaces the executors, and every enemy of the wave
    // exists, inactive, before the first tick.
    void Spawn(const Wave& wave);
    // The per-frame step: ticks the running wave, if any.
    void Update();
    // Ticks every executor, then FinishSpawn = every executor's SpawnFinished
    // (true at once for a wave without clips). Nothing once finished.
    void Tick();
    // True while no more than Wave::WaveTime seconds of game clock have passed since the start.
    bool IsInSpawnTime() const;
};

} // namespace game
