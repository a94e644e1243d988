#include "game/Shooters/BulletSpawners/EnemySectorSpawner.h"

#include "engine/routine/Waits.h"
#include "game/Utils/BulletUtils.h"

namespace game {

REGISTER_ASSET_KIND(BulletSpawner, EnemySectorSpawner, "EnemySectorSpawner");

Routine EnemySectorSpawner::StartSpawnIE(Shooter& weaponinstance) const { return Burst(*this, KeepAlive(weaponinstance)); }

Routine EnemySectorSpawner::Burst(EnemySectorSpawner self, std::shared_ptr<Shooter> shooter)
{
    if (!shooter) co_return;
    const std::optional<Vector3> start = SpawnPointOf(*shooter);
    const std::optional<Vector3> player = PlayerPosition();
    // Aimed at the player only: without one there is nothing to fire at.
    if (!start || !player) co_return;
    const Vector3 F = *player - *start;
    const float b = self.biasAngle;
    for (int j = 0; j < self.GetBulletCount(*shooter); ++j) {
        const std::optional<Vector3> at = SpawnPointOf(*shooter);
        if (!at) co_return;
        if (GameObject* const bullet = shooter->CreateBullet()) {
            // The fan is laid out for the count as it is now, so it re-centres when the chains change.
            const int n = self.GetBulletCount(*shooter);
            const float offset = self.OffsetAngle + b * static_cast<float>(j - n / 2);
            Place(*bullet, *at, BulletUtils::GetBulletRot(RotateAboutZ(F, offset)));
        }
        co_await WaitForSeconds{self.ShootInterval};
    }
}

} // namespace game
