/*
 * Checks the watched sub-shooter each frame and destroys this object once that is idle or gone.
 */
#include "game/Shooters/SubShooters/SubShooterLeftover.h"

#include "engine/core/Instantiate.h"

namespace game {

void SubShooterLeftover::Update()
{
    const SimpleShooter* const shooter = watched.Get();
    if (shooter == nullptr || !shooter->IsShooting()) {
        Destroy(&gameObject());
    }
}

} // namespace game
