/*
 * Moves the object along a helix once per frame; the advance normalises rotateAxis, so the length
 * of that axis does not change the forward speed.
 */
#include "game/MoveFunction/MoveDoubleSpiral.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"

namespace game {

void MoveDoubleSpiral::Update()
{
    const float dt = Time::DeltaTime();
    Transform& self = transform();
    self.RotateAround(startedPoint, rotateAxis, spinSpeed * dt);
    self.SetPosition(self.Position() + rotateAxis.Normalized() * (shootSpeed * dt));
}

REGISTER_COMPONENT(MoveDoubleSpiral);

} // namespace game
