/*
 * Hands a wave to a set of executors and reports when all of them are done. Spawn builds the
 * executors and resets the clock, Update passes each frame on to Tick, and Tick sets FinishSpawn,
 * which stops further ticking until the next Spawn.
 */
#include "game/Managers/EnemySpawnController.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/EnemySpawn/Wave.h"
#include "game/EnemySpawn/WaveClip.h"

namespace game {

void EnemySpawnController::Spawn(const Wave& wave)
{
    CurrentWave = &wave;
    waveClipExecutors.clear();
    TimeAfterWaveStart = Time::TimeSinceStart();
    FinishSpawn = false;
    for (const AssetRef<WaveClip>& clipRef : wave.WaveClips) {
        const WaveClip* clip = clipRef.Get();
        if (clip == nullptr) {
            Log::Error("Wave \"{}\": a clip entry is empty; it is skipped", wave.name);
            continue;
        }
        std::unique_ptr<WaveClipExecutor> executor = clip->CreateWaveClipExecutor();
        // The wave and start time are filled in before InstantiateEnemy, so the executor has both
        // when it makes its enemies.
        executor->wave = &wave;
        executor->StartTime = Time::TimeSinceStart();
        executor->InstantiateEnemy();
        waveClipExecutors.push_back(std::move(executor));
    }
}

void EnemySpawnController::Update()
{
    if (CurrentWave != nullptr) Tick();
}

void EnemySpawnController::Tick()
{
    if (FinishSpawn) return;
    for (const std::unique_ptr<WaveClipExecutor>& executor : waveClipExecutors) executor->Tick();
    // Assumed done until one executor objects, after all have ticked this frame.
    FinishSpawn = true;
    for (const std::unique_ptr<WaveClipExecutor>& executor : waveClipExecutors) {
        if (!executor->SpawnFinished()) FinishSpawn = false;
    }
}

bool EnemySpawnController::IsInSpawnTime() const
{
    return Time::TimeSinceStart() - TimeAfterWaveStart <= Wave::WaveTime;
}

} // namespace game
