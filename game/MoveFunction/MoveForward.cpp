/*
 * Adds one step of constant velocity to the position on each physics step, using one of two stored
 * directions.
 */
#include "game/MoveFunction/MoveForward.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/Utils/BulletUtils.h"

namespace game {

void MoveForward::SetDirection(float Angle) { forward = BulletUtils::AngleToForward(Angle); }

void MoveForward::FixedUpdate()
{
    // Neither is normalised here: (0, 2, 0) at Speed 5 moves 10 units per second.
    const Vector3 d = hasTarget ? moveDirection : forward;
    Transform& self = transform();
    self.SetPosition(self.Position() + d * (Speed * Time::DeltaTime()));
}

REGISTER_COMPONENT(MoveForward);

} // namespace game
