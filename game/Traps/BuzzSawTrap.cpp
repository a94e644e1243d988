#include "game/Traps/BuzzSawTrap.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "game/Shooters/SimpleShooter.h"

namespace game {

REGISTER_COMPONENT(BuzzSawTrap);

void BuzzSawTrap::Awake() { RegisterInvoke("Spawn", &BuzzSawTrap::Spawn); }

void BuzzSawTrap::Spawn()
{
    Log::Info("Spawn?");
    if (SimpleShooter* const shooter = GetComponent<SimpleShooter>()) shooter->Shoot();
}

} // namespace game
