#pragma once

// A constant velocity on each physics step: moveDirection while hasTarget,
// forward otherwise, times Speed. The direction is not normalised, so its
// length scales the speed; with the default zero directions nothing moves.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"

namespace game {

class MoveForward final : public Behaviour {
    ENGINE_COMPONENT(MoveForward)
public:
    MoveForward() = default;

    float Speed = 5.0f;

    // forward = (cos, sin, 0) of Angle degrees from +X.
    void SetDirection(float Angle);
    void SetDirection(Vector3 Forward) { forward = Forward; }
    void SetHasTarget(bool curHasTarget) { hasTarget = curHasTarget; }
    void SetMoveDirection(Vector3 curMoveDirection) { moveDirection = curMoveDirection; }
    void SetVelocity(float speed) { Speed = speed; }

    template <class V>
    void Fields(V& v)
    {
        v("Speed", Speed);
        v("moveDirection", moveDirection);
        v("hasTarget", hasTarget);
        v("forward", forward);
    }

protected:
    void FixedUpdate() override;

private:
    Vector3 moveDirection;
    bool hasTarget = false;
    Vector3 forward;
};

} // namespace game
