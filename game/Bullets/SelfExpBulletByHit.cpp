#include "game/Bullets/SelfExpBulletByHit.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(SelfExpBulletByHit);

void SelfExpBulletByHit::OnInit()
{
    SelfDestroyConditions::OnInit();
    if (Bullet* const bullet = GetComponent<Bullet>()) {
        bullet->OnGiveDmgToTarget.AddListener(BulletEvent::Listener(this, &SelfExpBulletByHit::OnHitEnemy));
        joined_ = Ref<Bullet>(bullet);
    }
}

void SelfExpBulletByHit::OnHitEnemy()
{
    if (!IsLaser) {
        SelfExp();
    }
}

void SelfExpBulletByHit::OnDestroy()
{
    // The condition may be removed on its own; its bullet must not call it afterwards.
    if (Bullet* const bullet = joined_.Get()) {
        bullet->OnGiveDmgToTarget.RemoveListener(BulletEvent::Listener(this, &SelfExpBulletByHit::OnHitEnemy));
    }
}

} // namespace game
