#pragma once

// Base of the self-destroy conditions. Each condition finds its bullet's hub
// on its first frame and asks it to end the bullet when the condition holds.
// A condition with no hub on its object never ends anything.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Bullets/SelfDestroyBullets.h"
#include "game/Common.h"

namespace game {

class Laser;

class SelfDestroyConditions : public Behaviour {
public:
    // The first hub on the object, found on the first frame.
    Ref<SelfDestroyBullets> _selfDestroy;
    // Whether the object is a laser beam, and the beam; lasers ignore the
    // distance and hit ends.
    bool IsLaser = false;
    Ref<Laser> _laser;

    // Called on the first frame, after the hub is found; finds the laser.
    virtual void OnInit();

protected:
    SelfDestroyConditions() = default;
    SelfDestroyConditions(const SelfDestroyConditions&) = default;

    void Start() override;
    // Asks the hub to end the bullet.
    void SelfExp();
};

} // namespace game
