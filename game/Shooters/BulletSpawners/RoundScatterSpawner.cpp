#include "game/Shooters/BulletSpawners/RoundScatterSpawner.h"

#include "engine/math/Random.h"
#include "engine/routine/Waits.h"
#include "game/Utils/BulletUtils.h"

namespace game {

REGISTER_ASSET_KIND(BulletSpawner, RoundScatterSpawner, "RoundScatterSpawner");

Routine RoundScatterSpawner::StartSpawnIE(Shooter& weaponinstance) const { return Burst(*this, KeepAlive(weaponinstance)); }

Routine RoundScatterSpawner::Burst(RoundScatterSpawner self, std::shared_ptr<Shooter> shooter)
{
    if (!shooter) co_return;
    const std::optional<Vector3> start = SpawnPointOf(*shooter);
    if (!start) co_return;
    const Vector3 S = *start;
    for (int j = 0; j < self.GetBulletCount(*shooter); ++j) {
        if (GameObject* const bullet = shooter->CreateBullet()) {
            const float u = Random::Range(-1.0f, 1.0f);
            const float v = Random::Range(-1.0f, 1.0f);
            const int k = Random::Range(0, 360);
            Place(*bullet, Vector3{S.x + u * self.MaxDistance, S.y + v * self.MaxDistance, S.z},
                  BulletUtils::GetBulletRot(static_cast<float>(k)));
        }
        if (self.ShootInterval > 0.0f) co_await WaitForSeconds{self.ShootInterval};
    }
}

} // namespace game
