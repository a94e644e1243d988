#pragma once

// Put on a "SubShooter" object whose bullet ended without self-destructing
// while the sub-shooter still had something running: the object goes in the
// first frame in which nothing it fired still runs. It fires nothing itself.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Common.h"
#include "game/Shooters/SimpleShooter.h"

namespace game {

class SubShooterLeftover final : public Behaviour {
    ENGINE_COMPONENT(SubShooterLeftover)
public:
    // The sub-shooter watched; the object goes at once without one.
    Ref<SimpleShooter> watched;

protected:
    void Update() override;
};

} // namespace game
