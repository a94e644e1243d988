/*
 * Each activation sorts the usable points by their distance from the player at that moment and
 * lets ActivateGroupsAt fill them in order. With points at 12, 8 and 15 and a GroupCount of 2, the
 * groups appear at 8 and 12.
 */
#include "game/EnemySpawn/WaveClip_RoundSpawn.h"

#include "game/EnemySpawn/LevelSpawnPoints.h"

namespace game {

REGISTER_ASSET_KIND(WaveClip, WaveClip_RoundSpawn, "WaveClip_RoundSpawn");

std::unique_ptr<WaveClipExecutor> WaveClip_RoundSpawn::CreateWaveClipExecutor() const
{
    return std::make_unique<WaveClip_RoundSpawnExecutor>(*this);
}

const WaveClip_RoundSpawn* WaveClip_RoundSpawnExecutor::waveClipObj() const { return dynamic_cast<const WaveClip_RoundSpawn*>(waveClip); }

void WaveClip_RoundSpawnExecutor::ActiveEnemy()
{
    const WaveClip_RoundSpawn* clip = waveClipObj();
    const LevelSpawnPoints* spawnPoints = LevelSpawnPoints::Instance();
    if (clip == nullptr || spawnPoints == nullptr) return;
    // One list per activation.
    ActivateGroupsAt(spawnPoints->GetNearestSpawnPoints(), clip->RandomOffset);
}

} // namespace game
