/*
 * Runs a scatter burst in which the aim angle is computed once, while the count and the spawn
 * point are read again at each step.
 */
#include "game/Shooters/BulletSpawners/AimedScatterSpawner.h"

#include "engine/math/Random.h"
#include "engine/routine/Waits.h"
#include "game/Utils/BulletUtils.h"

namespace game {

Routine AimedScatterSpawner::StartSpawnIE(Shooter& weaponinstance) const { return Burst(*this, KeepAlive(weaponinstance)); }

// Static and by value because a coroutine's parameters are copied into its frame: the burst reads
// its own pattern after each wait, not the asset.
Routine AimedScatterSpawner::Burst(AimedScatterSpawner self, std::shared_ptr<Shooter> shooter)
{
    if (!shooter) co_return;
    const bool atPlayer = self.aim_ == AimAt::Player;
    const std::optional<Vector3> start = SpawnPointOf(*shooter);
    const std::optional<Vector3> player = atPlayer ? PlayerPosition() : std::nullopt;
    // Aimed at the player only: without one there is nothing to fire at.
    if (!start || (atPlayer && !player)) co_return;
    const Vector3 aimPoint = atPlayer ? *player : self.GetTargetPosition(*shooter);
    const float aim = BulletUtils::ForwardToUpAngle(aimPoint - *start);
    const bool waitsOnZero = self.zeroInterval_ == ZeroInterval::NextFrame;
    for (int j = 0; j < self.GetBulletCount(*shooter); ++j) {
        const std::optional<Vector3> at = SpawnPointOf(*shooter);
        if (!at) co_return;
        if (GameObject* const bullet = shooter->CreateBullet()) {
            // Drawn anew for each bullet: an aim of 40 with biasAngle 15 gives headings from 25 to
            // 55.
            const float spread = Random::Range(-self.biasAngle, self.biasAngle);
            Place(*bullet, *at, BulletUtils::GetBulletRot(aim + spread));
        }
        // When this wait is skipped the loop never suspends, so the burst finishes within its
        // first step.
        if (waitsOnZero || self.ShootInterval > 0.0f) co_await WaitForSeconds{self.ShootInterval};
    }
}

} // namespace game
