/*
 * Runs a burst as a coroutine that places one bullet per pass and records it in a group shared by
 * them all. Its parameters are held by value, so the settings and the shooter last across the
 * waits. Early members hold the group before it is full.
 */
#include "game/Shooters/BulletSpawners/RingGroupSpawner.h"

#include "engine/routine/Waits.h"
#include "game/Shooters/BulletGroupDatas.h"
#include "game/Shooters/IBulletGroup.h"
#include "game/Utils/BulletUtils.h"

namespace game {

Routine RingGroupSpawner::StartSpawnIE(Shooter& weaponinstance) const { return Burst(*this, KeepAlive(weaponinstance)); }

Routine RingGroupSpawner::Burst(RingGroupSpawner self, std::shared_ptr<Shooter> shooter)
{
    if (!shooter) co_return;
    const std::optional<Vector3> start = SpawnPointOf(*shooter);
    if (!start) co_return;
    const Vector3 S = *start;
    const std::shared_ptr<BulletGroupDatas> group =
        std::allocate_shared<BulletGroupDatas>(BlockAllocator<BulletGroupDatas>());
    for (int j = 0; j < self.GetBulletCount(*shooter); ++j) {
        GameObject* const bullet = shooter->CreateBullet();
        if (bullet == nullptr) {
            // An empty entry keeps every later bullet's place equal to its index.
            group->bullets.emplace_back();
        } else {
            // The count is read afresh, so a change mid-burst respaces only later bullets; 8 gives
            // steps of 45 degrees, 7 gives 51.
            const long long step = RingStep(360, self.GetBulletCount(*shooter));
            const Vector3 d = RingDirection(self.AngleOffset + static_cast<float>(step * j));
            Place(*bullet, S, BulletUtils::GetBulletRot(d));
            // Must follow Place: the move is along the bullet's own +y, which by then points
            // outward.
            bullet->transform().Translate(Vector3{0.0f, self.DistanceOffset, 0.0f}, Space::Self);
            group->bullets.emplace_back(bullet);
            if (IBulletGroup* const member = bullet->GetComponent<IBulletGroup>()) {
                member->SetBulletGroup(group);
                member->SetIndex(j);
            }
        }
        if (self.ShootInterval > 0.0f) co_await WaitForSeconds{self.ShootInterval};
    }
}

} // namespace game
