/*
 * Runs a burst as a coroutine that makes two bullets per counted step, so a count of 4 fires 8.
 * The centre is read once, the count again as the burst goes on. A bullet that cannot be made
 * leaves its place empty.
 */
#include "game/Shooters/BulletSpawners/SphereSpawner.h"

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Waits.h"
#include "game/Utils/BulletUtils.h"

namespace game {

REGISTER_ASSET_KIND(BulletSpawner, SphereSpawner, "SphereSpawner");

Routine SphereSpawner::StartSpawnIE(Shooter& weaponinstance) const { return Burst(*this, KeepAlive(weaponinstance)); }

Routine SphereSpawner::Burst(SphereSpawner self, std::shared_ptr<Shooter> shooter)
{
    if (!shooter) co_return;
    const std::optional<Vector3> start = SpawnPointOf(*shooter);
    if (!start) co_return;
    const Vector3 S = *start;
    for (int j = 0; j < self.GetBulletCount(*shooter); ++j) {
        for (int i = 0; i < 2; ++i) {
            if (GameObject* const bullet = shooter->CreateBullet()) {
                // For a count of 4 the step is 45, so pairs lie at 0/180, 45/225, 90/270 and
                // 135/315 from AngleOffset.
                const long long step = RingStep(360, 2LL * self.GetBulletCount(*shooter));
                const float theta = self.AngleOffset + static_cast<float>(step * j) + (i == 1 ? 180.0f : 0.0f);
                Log::Debug("{}", theta * Mathf::Deg2Rad);
                const Vector3 d = RingDirection(theta);
                Place(*bullet, S + self.Offset * d, BulletUtils::GetBulletRot(d));
                Transform& turned = bullet->transform();
                turned.Rotate(Vector3::Right(), i == 0 ? 90.0f : -90.0f, Space::Self);
                // Turns about the Y axis as already tilted above, so the two turns cannot be
                // swapped.
                if (i == 1) turned.Rotate(Vector3::Up(), 180.0f, Space::Self);
            }
            if (self.ShootInterval > 0.0f) co_await WaitForSeconds{self.ShootInterval};
        }
    }
}

} // namespace game
