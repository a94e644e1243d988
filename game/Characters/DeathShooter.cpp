/*
 * Places a copy of the template where the character stands, marks it for removal and triggers its
 * shooter once; a missing template or shooter gives an error line instead.
 */
#include "game/Characters/DeathShooter.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"
#include "game/Shooters/SimpleShooter.h"
#include "game/Utils/SelfDestruct.h"

namespace game {

REGISTER_COMPONENT(DeathShooter);

void DeathShooter::OnDeath()
{
    const GameObject* const shot = DeathShoot.Get();
    if (shot == nullptr) {
        Log::Error("DeathShooter on \"{}\": no DeathShoot template; nothing is fired", gameObject().name);
        return;
    }
    // The position is the dying character's but the rotation is the template's own, so the copy
    // ignores how the character was turned.
    GameObject* const copy = Instantiate(*shot, transform().Position(), shot->transform().Rotation());
    if (copy == nullptr) return;
    // Added before the shooter is looked up, so a copy without one is still removed.
    copy->AddComponent<SelfDestruct>();
    if (SimpleShooter* const shooter = copy->GetComponent<SimpleShooter>()) {
        shooter->Shoot();
    } else {
        Log::Error("DeathShooter on \"{}\": \"{}\" has no SimpleShooter; nothing is fired", gameObject().name,
                   DeathShoot.Path());
    }
}

} // namespace game
