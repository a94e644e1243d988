#include "game/Bullets/SelfDestroyBullets.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/Shooters/SubShooters/BulletDestroyAtPos.h"

namespace game {

REGISTER_COMPONENT(SelfDestroyBullets);

void SelfDestroyBullets::Start()
{
    bullet = Ref<Bullet>(GetComponent<Bullet>());
    OnInit();
}

void SelfDestroyBullets::SelfExp()
{
    SelfExp(transform().Position());
}

void SelfDestroyBullets::SelfExp(Vector3 Position)
{
    // Two conditions holding in one frame (or one hit reaching two targets)
    // would otherwise fire the end sub-shooters twice.
    if (selfExped_) {
        return;
    }
    selfExped_ = true;
    OnSelfDestroy.Invoke();
    if (BulletDestroyAtPos* const notice = GetComponent<BulletDestroyAtPos>()) {
        notice->OnBulletDestroyAtPos(Position);
    }
    if (Bullet* const owner = bullet.Get()) {
        owner->OnSelfDestroy();
    }
}

} // namespace game
