/*
 * Advances a curve parameter on each physics step and places the object on a figure eight around
 * the centre's current position.
 */
#include "game/MoveFunction/Move_8_Round.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/time/Time.h"

namespace game {

void Move_8_Round::FixedUpdate()
{
    const Transform* const c = center.Get();
    if (c == nullptr) return;
    t += moveSpeed * Time::DeltaTime();
    if (t >= kEightEnd) Destroy(&gameObject()); // at the end of the frame; it is still placed now
    const float s = std::sin(t);
    // Never below 1; at t = pi it is 1, putting the object one radius left of the centre.
    const float k = 1.0f + s * s;
    const Vector3 at = c->Position();
    transform().SetPosition(Vector3(at.x + radius * std::cos(t) / k, at.y + radius * s * std::cos(t) / k, 0.0f));
}

REGISTER_COMPONENT(Move_8_Round);

} // namespace game
