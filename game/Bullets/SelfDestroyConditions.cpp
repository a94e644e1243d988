/*
 * An OnInit override that skips this base version leaves IsLaser false and _laser unset; SelfExp
 * does nothing while no hub is linked.
 */
#include "game/Bullets/SelfDestroyConditions.h"

#include "game/SpecialBullets/Laser.h"

namespace game {

void SelfDestroyConditions::Start()
{
    _selfDestroy = Ref<SelfDestroyBullets>(GetComponent<SelfDestroyBullets>());
    OnInit();
}

void SelfDestroyConditions::OnInit()
{
    _laser = Ref<Laser>(GetComponent<Laser>());
    IsLaser = _laser.Get() != nullptr;
}

void SelfDestroyConditions::SelfExp()
{
    if (SelfDestroyBullets* const hub = _selfDestroy.Get()) {
        hub->SelfExp();
    }
}

} // namespace game
