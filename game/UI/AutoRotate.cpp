#include "game/UI/AutoRotate.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace game {

REGISTER_COMPONENT(AutoRotate);

void AutoRotate::Update() { transform().Rotate(RotateAngles * Time::DeltaTime(), Space::Self); }

} // namespace game
