#include "game/Bullets/SelfDestroyConditions.h"

namespace game {

void SelfDestroyConditions::Start()
{
    _selfDestroy = Ref<SelfDestroyBullets>(GetComponent<SelfDestroyBullets>());
    OnInit();
}

void SelfDestroyConditions::OnInit()
{
    // The laser beam kind is not part of the game yet; until it is, no bullet is one.
    _laser = Ref<Laser>();
    IsLaser = false;
}

void SelfDestroyConditions::SelfExp()
{
    if (SelfDestroyBullets* const hub = _selfDestroy.Get()) {
        hub->SelfExp();
    }
}

} // namespace game
