/*
 * Each activation fetches a freshly shuffled list of the points far enough from the player and
 * lets ActivateGroupsAt fill the first GroupCount of them.
 */
#include "game/EnemySpawn/WaveClip_RandomSpawn.h"

#include "game/EnemySpawn/LevelSpawnPoints.h"

namespace game {

REGISTER_ASSET_KIND(WaveClip, WaveClip_RandomSpawn, "WaveClip_RandomSpawn");

std::unique_ptr<WaveClipExecutor> WaveClip_RandomSpawn::CreateWaveClipExecutor() const
{
    return std::make_unique<WaveClip_RandomSpawnExecutor>(*this);
}

const WaveClip_RandomSpawn* WaveClip_RandomSpawnExecutor::waveClipObj() const { return dynamic_cast<const WaveClip_RandomSpawn*>(waveClip); }

void WaveClip_RandomSpawnExecutor::ActiveEnemy()
{
    const WaveClip_RandomSpawn* clip = waveClipObj();
    const LevelSpawnPoints* spawnPoints = LevelSpawnPoints::Instance();
    // Leaving here takes nothing from the queue, yet Tick still counts the activation and waits a
    // full Interval.
    if (clip == nullptr || spawnPoints == nullptr) return;
    // One list per activation.
    ActivateGroupsAt(spawnPoints->GetRandomSpawnPoints(), clip->RandomOffset);
}

} // namespace game
