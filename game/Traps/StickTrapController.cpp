#include "game/Traps/StickTrapController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace game {

REGISTER_COMPONENT(StickTrapController);

void StickTrapController::UpdateTraps()
{
    CurrentTime += Time::DeltaTime();
    if (CurrentTime > Interval) {
        CurrentTime = 0.0f;
        SpawnTrap();
    }
}

void StickTrapController::SpawnTrap()
{
    const Transform* const left = LPoint.Get();
    const Transform* const right = RPoint.Get();
    const GameObject* const stick = Trap.Get();
    if (left == nullptr || right == nullptr || stick == nullptr) return;
    const float x = Random::Range(left->Position().x, right->Position().x);
    Instantiate(*stick, Vector3(x, transform().Position().y, 0.0f), Quaternion::Identity());
}

} // namespace game
