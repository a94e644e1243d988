#pragma once

// A death hook that fires a shot pattern where the character dies: a copy of
// DeathShoot (a template carrying a SimpleShooter) is placed there, removes
// itself after SelfDestruct's default time, and fires once.
//
//     { "type": "DeathShooter", "DeathShoot": "templates/enemies/death_ring.json" }

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "game/Characters/CharacterDeath.h"
#include "game/Common.h"

namespace game {

class DeathShooter : public Behaviour, public CharacterDeath {
    ENGINE_COMPONENT(DeathShooter)
public:
    TemplateRef DeathShoot;

    void OnDeath() override;

    template <class V>
    void Fields(V& v)
    {
        v("DeathShoot", DeathShoot);
    }
};

} // namespace game
