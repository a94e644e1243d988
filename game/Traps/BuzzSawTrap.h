#pragma once

// A saw launcher: Spawn logs "Spawn?" and fires the SimpleShooter on its
// object. Nothing in the game calls it: a stage binds it to its clip events
// (AnimationEvents answers "Spawn").
//
// In a template, beside a SimpleShooter: { "type": "BuzzSawTrap" }

#include "engine/core/Behaviour.h"
#include "game/Common.h"

namespace game {

class BuzzSawTrap final : public Behaviour {
    ENGINE_COMPONENT(BuzzSawTrap)
    BuzzSawTrap() = default;

    void Spawn();

protected:
    void Awake() override;
};

} // namespace game
