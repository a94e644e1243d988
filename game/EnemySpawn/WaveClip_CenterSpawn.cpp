/*
 * Each activation takes a single enemy whatever the group sizes; those only size the queue, so 3 x
 * 2 x 1 queues six enemies for six activations.
 */
#include "game/EnemySpawn/WaveClip_CenterSpawn.h"

namespace game {

REGISTER_ASSET_KIND(WaveClip, WaveClip_CenterSpawn, "WaveClip_CenterSpawn");

std::unique_ptr<WaveClipExecutor> WaveClip_CenterSpawn::CreateWaveClipExecutor() const
{
    return std::make_unique<WaveClip_CenterSpawnExecutor>(*this);
}

const WaveClip_CenterSpawn* WaveClip_CenterSpawnExecutor::waveClipObj() const
{
    return dynamic_cast<const WaveClip_CenterSpawn*>(waveClip);
}

void WaveClip_CenterSpawnExecutor::ActiveEnemy() { Activate(GetTarget(), Vector3::Zero()); }

} // namespace game
