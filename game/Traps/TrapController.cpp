#include "game/Traps/TrapController.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(TrapController);

void TrapController::Awake()
{
    RegisterInvoke("StartSpawn", &TrapController::StartSpawn);
    RegisterInvoke("EndSpawn", &TrapController::EndSpawn);
}

void TrapController::StartSpawn() { Spawning = true; }

void TrapController::EndSpawn() { Spawning = false; }

void TrapController::Update()
{
    if (Spawning) UpdateTraps();
}

} // namespace game
