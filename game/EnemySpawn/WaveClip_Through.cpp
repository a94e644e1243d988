/*
 * Each activation places a cluster far out on one shared bearing, taking roundSpawnCount enemies
 * from the queue regardless of the group sizes.
 */
#include "game/EnemySpawn/WaveClip_Through.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace game {

REGISTER_ASSET_KIND(WaveClip, WaveClip_Through, "WaveClip_Through");

std::unique_ptr<WaveClipExecutor> WaveClip_Through::CreateWaveClipExecutor() const
{
    return std::make_unique<WaveClip_ThroughExecutor>(*this);
}

const WaveClip_Through* WaveClip_ThroughExecutor::waveClipObj() const
{
    return dynamic_cast<const WaveClip_Through*>(waveClip);
}

void WaveClip_ThroughExecutor::ActiveEnemy()
{
    const WaveClip_Through* clip = waveClipObj();
    if (clip == nullptr) return;
    // Drawn once, outside the loop, so the cluster stays together. At distance 30, the default 5
    // degrees of scatter moves an enemy about 2.6 units sideways.
    const float bearing = static_cast<float>(Random::Range(0, 360));
    for (int i = 0; i < clip->roundSpawnCount; ++i) {
        // The first enemy leads the cluster exactly on the bearing.
        const float angleScatter = i == 0 ? 0.0f : Random::Range(-clip->angleOffset, clip->angleOffset);
        const float distanceScatter = i == 0 ? 0.0f : Random::Range(-clip->distanceOffset, clip->distanceOffset);
        const float radians = (bearing + angleScatter) * Mathf::Deg2Rad;
        // The defaults give 28 to 32 units, with the leader at exactly 30.
        const float d = clip->distance + distanceScatter;
        Activate(GetTarget(), Vector3{std::cos(radians), std::sin(radians), 0.0f} * d);
    }
}

} // namespace game
