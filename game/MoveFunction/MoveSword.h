#pragma once

// One sweep around a centre: the object sits at the top of its circle (angle
// pi/2) while it waits smallIntervalTime, then turns once counter-clockwise,
// to 5 pi/2, around the centre's current position and removes itself. Only its
// starting distance from the centre counts; its orientation never changes.
// Without a centre it does nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Common.h"

namespace game {

class MoveSword final : public Behaviour {
    ENGINE_COMPONENT(MoveSword)
public:
    // The angle at which the sweep ends: 5 pi / 2 as a float.
    static constexpr float kSweepEnd = 7.853982f;

    MoveSword() = default;

    void SetMoveVelocity(float curSpeed) { moveSpeed = curSpeed; }
    void SetStartSpinCenter(Transform* curSpinCenter) { center = Ref<Transform>(curSpinCenter); }
    void SetSmallIntervalTime(float curSmallIntervalTime) { smallIntervalTime = curSmallIntervalTime; }

    float Progress() const { return progress; }
    float Radius() const { return radius; }

    // Values a template's editor-bound set calls give it.
    template <class V>
    void Fields(V& v)
    {
        v("moveSpeed", moveSpeed);
        v("center", center);
        v("smallIntervalTime", smallIntervalTime);
    }

protected:
    void Start() override;
    void Update() override;

private:
    float moveSpeed = 2.0f; // radians of sweep per second
    Ref<Transform> center;
    float smallIntervalTime = 0.0f;
    float progress = 1.5707964f;
    float radius = 0.0f;
    float ticker = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
};

} // namespace game
