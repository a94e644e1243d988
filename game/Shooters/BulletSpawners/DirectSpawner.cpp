/*
 * Runs a burst that reads the spawn point and target once, then at each step asks for a bullet,
 * shifts it at random and waits. Since the heading is shared, shifted bullets start side by side
 * instead of converging on the target.
 */
#include "game/Shooters/BulletSpawners/DirectSpawner.h"

#include "engine/math/Random.h"
#include "engine/routine/Waits.h"
#include "game/Utils/BulletUtils.h"

namespace game {

REGISTER_ASSET_KIND(BulletSpawner, DirectSpawner, "DirectSpawner");

Routine DirectSpawner::StartSpawnIE(Shooter& weaponinstance) const { return Burst(*this, KeepAlive(weaponinstance)); }

Routine DirectSpawner::Burst(DirectSpawner self, std::shared_ptr<Shooter> shooter)
{
    if (!shooter) co_return;
    const std::optional<Vector3> start = SpawnPointOf(*shooter);
    if (!start) co_return;
    const Vector3 S = *start;
    // One heading for the whole burst, however the target moves meanwhile.
    const Quaternion heading = BulletUtils::GetBulletRot(self.GetTargetPosition(*shooter) - S);
    for (int j = 0; j < self.GetBulletCount(*shooter); ++j) {
        if (GameObject* const bullet = shooter->CreateBullet()) {
            // Only x and y of the random point are used, which keeps bullets at the spawn point's
            // depth: (0.6, -0.2) with RandomRange 2 shifts by (1.2, -0.4).
            const Vector3 r = Random::InsideUnitSphere();
            Place(*bullet, Vector3{S.x + r.x * self.RandomRange, S.y + r.y * self.RandomRange, S.z}, heading);
        }
        co_await WaitForSeconds{self.ShootInterval};
    }
}

} // namespace game
