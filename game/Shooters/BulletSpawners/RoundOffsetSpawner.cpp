#include "game/Shooters/BulletSpawners/RoundOffsetSpawner.h"

#include "engine/routine/Waits.h"
#include "game/Utils/BulletUtils.h"

namespace game {

REGISTER_ASSET_KIND(BulletSpawner, RoundOffsetSpawner, "RoundOffsetSpawner");

Routine RoundOffsetSpawner::StartSpawnIE(Shooter& weaponinstance) const { return Burst(*this, KeepAlive(weaponinstance)); }

Routine RoundOffsetSpawner::Burst(RoundOffsetSpawner self, std::shared_ptr<Shooter> shooter)
{
    if (!shooter) co_return;
    const std::optional<Vector3> start = SpawnPointOf(*shooter);
    if (!start) co_return;
    const Vector3 S = *start;
    // Spaced by the pattern's own count: bullets the chains add go on round the ring.
    const long long step = RingStep(360, self.ShootCount);
    for (int j = 0; j < self.GetBulletCount(*shooter); ++j) {
        if (GameObject* const bullet = shooter->CreateBullet()) {
            const Vector3 d = RingDirection(self.AngleOffset + static_cast<float>(step * j));
            Place(*bullet, S + self.Offset * d, BulletUtils::GetBulletRot(d));
            // From heading outward to heading along the ring, counterclockwise.
            bullet->transform().Rotate(Vector3::Forward(), 90.0f, Space::Self);
        }
        if (self.ShootInterval > 0.0f) co_await WaitForSeconds{self.ShootInterval};
    }
}

} // namespace game
