#pragma once

// A turret: fires the SimpleShooter on its object each time more than
// Interval seconds have gathered (the timer restarts at 0, not at the
// overshoot, so the period is Interval plus part of a frame).
//
// In a template, beside a SimpleShooter: { "type": "BulletSpawnTrap", "Interval": 2 }

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "game/Common.h"

namespace game {

class BulletSpawnTrap final : public Behaviour {
    ENGINE_COMPONENT(BulletSpawnTrap)
    BulletSpawnTrap() = default;

    float Interval = 1.0f;
    float timeCounter = 0.0f;

    void Shoot();

    template <class V>
    void Fields(V& v)
    {
        v("Interval", Interval, AtLeast(0), AtMost(3600));
    }

protected:
    void Update() override;
};

} // namespace game
