/*
 * On each activation a ring is laid around the player's current position, taking one queued enemy
 * per place. The number of places comes from Density, not from GroupCount or CountPerGroup, which
 * only size the queue. Each place is scattered, limited to the rectangle, and then checked for
 * being too near the player.
 */
#include "game/EnemySpawn/WaveClip_Default.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "game/EnemySpawn/LevelSpawnPoints.h"

namespace game {

REGISTER_ASSET_KIND(WaveClip, WaveClip_Default, "WaveClip_Default");

// A Density of 0.5 gives 18 places; 0.125 gives 4.5, which rounds to 4.
float WaveClip_Default::SpawnCount() const { return static_cast<float>(Mathf::RoundHalfEven(Density * 36.0f)); }

float WaveClip_Default::AngleOffsetRange() const
{
    return static_cast<float>(Mathf::RoundHalfEven(AngleScatter * 360.0f));
}

std::unique_ptr<WaveClipExecutor> WaveClip_Default::CreateWaveClipExecutor() const
{
    return std::make_unique<WaveClip_DefaultExecutor>(*this);
}

const WaveClip_Default* WaveClip_DefaultExecutor::waveClipObj() const
{
    return dynamic_cast<const WaveClip_Default*>(waveClip);
}

void WaveClip_DefaultExecutor::ActiveEnemy()
{
    const WaveClip_Default* clip = waveClipObj();
    if (clip == nullptr) return;
    const Vector3 center = LevelSpawnPoints::PlayerPositionOrOrigin();
    const float count = clip->SpawnCount();
    const float angleRange = clip->AngleOffsetRange();
    for (int i = 0; static_cast<float>(i) < count; ++i) {
        // With 18 places the base angles are 20 degrees apart. A count of 0 never enters the loop,
        // so it is never a divisor.
        const float angle = 360.0f / count * static_cast<float>(i) + Random::Range(0.0f, angleRange);
        const float scatter = Random::Range(-clip->DistanceScatter, clip->DistanceScatter);
        const float distance = clip->SpawnDistance + clip->SpawnDistance * scatter;
        const float radians = angle * Mathf::Deg2Rad;
        Vector3 p = LimitPos(center + Vector3{std::cos(radians), std::sin(radians), 0.0f} * distance);
        // Measured after LimitPos, which can pull a point inward: with the player at x = 17 and
        // the limit at 20, a place at 27 becomes 20, only 3 away, and is moved to 23.
        const float fromCenter = Vector3::Distance(center, p);
        if (fromCenter < WaveClip_Default::MinDistance) {
            // Pushed back out along the same bearing, even past the rectangle.
            const Vector3 direction = fromCenter > 0.00001f ? (p - center) / fromCenter : Vector3::Zero();
            p = center + direction * WaveClip_Default::MinDistance;
        }
        Activate(GetTarget(), p);
    }
}

} // namespace game
