#include "game/Traps/BulletSpawnTrap.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/Shooters/SimpleShooter.h"

namespace game {

REGISTER_COMPONENT(BulletSpawnTrap);

void BulletSpawnTrap::Update()
{
    timeCounter += Time::DeltaTime();
    if (timeCounter > Interval) {
        timeCounter = 0.0f;
        Shoot();
    }
}

void BulletSpawnTrap::Shoot()
{
    if (SimpleShooter* const shooter = GetComponent<SimpleShooter>()) shooter->Shoot();
}

} // namespace game
