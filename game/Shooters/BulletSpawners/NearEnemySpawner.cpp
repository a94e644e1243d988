#include "game/Shooters/BulletSpawners/NearEnemySpawner.h"

#include <vector>

#include "engine/core/Ref.h"
#include "game/Managers/LevelUtils.h"

#include "engine/math/Random.h"
#include "engine/routine/Waits.h"
#include "game/Utils/BulletUtils.h"

namespace game {

REGISTER_ASSET_KIND(BulletSpawner, NearEnemySpawner, "NearEnemySpawner");

Routine NearEnemySpawner::StartSpawnIE(Shooter& weaponinstance) const { return Burst(*this, KeepAlive(weaponinstance)); }

Routine NearEnemySpawner::Burst(NearEnemySpawner self, std::shared_ptr<Shooter> shooter)
{
    if (!shooter) co_return;
    for (int j = 0; j < self.GetBulletCount(*shooter); ++j) {
        // The enemies as they stand at this volley, nearest to the player first.
        std::vector<Ref<Transform>> targets;
        for (Transform* const target : LevelUtils::FindNearesetEnemiesOfPlayer(self.MaxAvailableDistance, self.MaxTargetCount))
            targets.emplace_back(target);
        for (const Ref<Transform>& target : targets) {
            GameObject* const bullet = shooter->CreateBullet();
            const Transform* const centre = target.Get();
            if (bullet == nullptr || centre == nullptr) continue;
            const float a = static_cast<float>(Random::Range(0, 360));
            // Placed at angle a on the circle and turned a + 90 from up, so it heads for the centre.
            Place(*bullet, centre->Position() + self.StartOffset * RingDirection(a), BulletUtils::GetBulletRot(a + 90.0f));
        }
        co_await WaitForSeconds{self.ShootInterval};
    }
}

} // namespace game
