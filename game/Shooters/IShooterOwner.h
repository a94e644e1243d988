#pragma once

// Whoever a shooter fires for: where its bullets start and which component
// runs the bursts (they end when that component's object goes). Implemented
// by the player's weapon holder and by SimpleShooter.

#include "engine/math/Vector3.h"
#include "game/Common.h"

namespace engine {
class Behaviour;
}

namespace game {

class IShooterOwner {
public:
    virtual ~IShooterOwner() = default;

    // World position at which the owner's bullets are placed.
    virtual Vector3 GetSpawnPoint() = 0;
    virtual void Shoot() = 0;
    // The component the owner's spawn routines run on.
    virtual Behaviour* ShootOwner() = 0;
};

} // namespace game
