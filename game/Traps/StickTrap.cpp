#include "game/Traps/StickTrap.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace game {

REGISTER_COMPONENT(StickTrap);

void StickTrap::Update()
{
    transform().Translate(Vector3(0.0f, -Speed * Time::DeltaTime(), 0.0f), Space::Self);
}

} // namespace game
