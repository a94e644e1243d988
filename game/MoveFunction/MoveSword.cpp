/*
 * Places the object on a circle around a centre that may itself move, first waiting and then
 * sweeping, with the radius measured once in Start.
 */
#include "game/MoveFunction/MoveSword.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/time/Time.h"

namespace game {

void MoveSword::Start()
{
    if (const Transform* const c = center.Get()) radius = Vector3::Distance(c->Position(), transform().Position());
}

void MoveSword::Update()
{
    const Transform* const c = center.Get();
    if (c == nullptr) return;
    const float dt = Time::DeltaTime();
    if (ticker < smallIntervalTime) {
        ticker += dt;
    } else {
        // At the default 2 radians per second the full turn of 2 pi takes about 3.14 seconds after
        // the wait.
        progress += dt * moveSpeed;
        if (progress >= kSweepEnd) Destroy(&gameObject()); // at the end of the frame; it still moves now
    }
    const Vector3 at = c->Position();
    x = at.x + radius * std::cos(progress);
    y = at.y + radius * std::sin(progress);
    transform().SetPosition(Vector3(x, y, 0.0f));
}

REGISTER_COMPONENT(MoveSword);

} // namespace game
