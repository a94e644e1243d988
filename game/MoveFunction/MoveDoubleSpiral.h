#pragma once

// A helix: each frame the object (position and orientation) turns about the
// fixed line through startedPoint along rotateAxis, then advances along that
// axis, so it winds around the line. With the default zero axis it neither
// turns nor advances.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"

namespace game {

class MoveDoubleSpiral final : public Behaviour {
    ENGINE_COMPONENT(MoveDoubleSpiral)
public:
    MoveDoubleSpiral() = default;

    void SetSpinSpeed(float curSpinSpeed) { spinSpeed = curSpinSpeed; }
    void SetShootSpeed(float curShootSpeed) { shootSpeed = curShootSpeed; }
    void SetRotateAxis(Vector3 curRotateAxis) { rotateAxis = curRotateAxis; }
    void SetStartedPoint(Vector3 curStartedPoint) { startedPoint = curStartedPoint; }

    // Values a template's editor-bound set calls give it.
    template <class V>
    void Fields(V& v)
    {
        v("spinSpeed", spinSpeed);
        v("shootSpeed", shootSpeed);
        v("rotateAxis", rotateAxis);
        v("startedPoint", startedPoint);
    }

protected:
    void Update() override;

private:
    float spinSpeed = 0.0f;  // degrees per second
    float shootSpeed = 2.0f; // units per second
    Vector3 rotateAxis;
    Vector3 startedPoint;
};

} // namespace game
