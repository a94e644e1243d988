#include "game/Shooters/BulletSpawners/SectorSpawner.h"

#include "engine/routine/Waits.h"
#include "game/Utils/BulletUtils.h"

namespace game {

REGISTER_ASSET_KIND(BulletSpawner, SectorSpawner, "SectorSpawner");

Routine SectorSpawner::StartSpawnIE(Shooter& weaponinstance) const { return Burst(*this, KeepAlive(weaponinstance)); }

Routine SectorSpawner::Burst(SectorSpawner self, std::shared_ptr<Shooter> shooter)
{
    if (!shooter) co_return;
    const std::optional<Vector3> start = SpawnPointOf(*shooter);
    if (!start) co_return;
    Vector3 D = self.GetTargetPosition(*shooter) - *start;
    float b = self.biasAngle;
    for (int j = 0; j < self.GetBulletCount(*shooter); ++j) {
        const std::optional<Vector3> at = SpawnPointOf(*shooter);
        if (!at) co_return;
        GameObject* const bullet = shooter->CreateBullet();
        // Turned even for a bullet that could not be made, so every later bullet keeps its place in the fan.
        D = RotateAboutZ(D, b * static_cast<float>(j));
        b = -b;
        if (bullet != nullptr) Place(*bullet, *at, BulletUtils::GetBulletRot(D));
        if (self.ShootInterval > 0.0f) co_await WaitForSeconds{self.ShootInterval};
    }
}

} // namespace game
