#include "game/Shooters/BulletSpawners/SectorScatterSpawner.h"

#include "engine/math/Random.h"
#include "engine/routine/Waits.h"
#include "game/Utils/BulletUtils.h"

namespace game {

REGISTER_ASSET_KIND(BulletSpawner, SectorScatterSpawner, "SectorScatterSpawner");

Routine SectorScatterSpawner::StartSpawnIE(Shooter& weaponinstance) const { return Burst(*this, KeepAlive(weaponinstance)); }

Routine SectorScatterSpawner::Burst(SectorScatterSpawner self, std::shared_ptr<Shooter> shooter)
{
    if (!shooter) co_return;
    const std::optional<Vector3> start = SpawnPointOf(*shooter);
    if (!start) co_return;
    const float aim = BulletUtils::ForwardToUpAngle(self.GetTargetPosition(*shooter) - *start);
    for (int j = 0; j < self.GetBulletCount(*shooter); ++j) {
        const std::optional<Vector3> at = SpawnPointOf(*shooter);
        if (!at) co_return;
        if (GameObject* const bullet = shooter->CreateBullet()) {
            const float spread = Random::Range(-self.biasAngle, self.biasAngle);
            Place(*bullet, *at, BulletUtils::GetBulletRot(aim + spread));
        }
        if (self.ShootInterval > 0.0f) co_await WaitForSeconds{self.ShootInterval};
    }
}

} // namespace game
