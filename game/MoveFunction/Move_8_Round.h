#pragma once

// One figure eight around a centre, on the physics steps: the lemniscate of
// half-width `radius`, its parameter t starting at pi/2 (the crossing point,
// the centre itself) and growing before each placement, so the first position
// lies one step past the centre. After one whole eight (t at 5 pi / 2) the
// object removes itself. Without a centre it does nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Common.h"

namespace game {

class Move_8_Round final : public Behaviour {
    ENGINE_COMPONENT(Move_8_Round)
public:
    static constexpr float kEightEnd = 7.853982f;

    Move_8_Round() = default;

    void SetMoveVelocity(float curSpeed) { moveSpeed = curSpeed; }
    void SetStartSpinCenter(Transform* curSpinCenter) { center = Ref<Transform>(curSpinCenter); }
    void SetStartRadius(float curRadius) { radius = curRadius; }

    float T() const { return t; }

    // Values a template's editor-bound set calls give it.
    template <class V>
    void Fields(V& v)
    {
        v("moveSpeed", moveSpeed);
        v("center", center);
        v("radius", radius);
    }

protected:
    void FixedUpdate() override;

private:
    float moveSpeed = 5.0f; // radians of curve parameter per second
    Ref<Transform> center;
    float radius = 5.0f;
    float t = 1.5707964f;
};

} // namespace game
