#include "game/Shooters/BulletSpawners/EnemySectorScatterSpawner.h"

#include "engine/math/Random.h"
#include "engine/routine/Waits.h"
#include "game/Utils/BulletUtils.h"

namespace game {

REGISTER_ASSET_KIND(BulletSpawner, EnemySectorScatterSpawner, "EnemySectorScatterSpawner");

Routine EnemySectorScatterSpawner::StartSpawnIE(Shooter& weaponinstance) const { return Burst(*this, KeepAlive(weaponinstance)); }

Routine EnemySectorScatterSpawner::Burst(EnemySectorScatterSpawner self, std::shared_ptr<Shooter> shooter)
{
    if (!shooter) co_return;
    const std::optional<Vector3> start = SpawnPointOf(*shooter);
    const std::optional<Vector3> player = PlayerPosition();
    // Aimed at the player only: without one there is nothing to fire at.
    if (!start || !player) co_return;
    const float aim = BulletUtils::ForwardToUpAngle(*player - *start);
    for (int j = 0; j < self.GetBulletCount(*shooter); ++j) {
        const std::optional<Vector3> at = SpawnPointOf(*shooter);
        if (!at) co_return;
        if (GameObject* const bullet = shooter->CreateBullet()) {
            const float spread = Random::Range(-self.biasAngle, self.biasAngle);
            Place(*bullet, *at, BulletUtils::GetBulletRot(aim + spread));
        }
        co_await WaitForSeconds{self.ShootInterval};
    }
}

} // namespace game
