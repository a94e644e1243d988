#pragma once

// A curve-shaped move of its object from StartPos to EndPos (world positions)
// over MoveTime seconds of game time. Started with Move; when the time is up
// the callback runs first, then the object is put exactly at EndPos, then
// (with SelfDestroy) this component removes itself. The object stays.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/Common.h"

namespace game {

class MoveAnimation final : public Behaviour {
    ENGINE_COMPONENT(MoveAnimation)
    MoveAnimation() = default;

    Vector3 StartPos;
    Vector3 EndPos;
    Curve curve;
    float MoveTime = 0.0f;
    bool SelfDestroy = true;

    // Starts the move when the object is active; on an inactive object nothing
    // starts and `act` is never called.
    void Move(std::function<void()> act);

    template <class V>
    void Fields(V& v)
    {
        v("StartPos", StartPos);
        v("EndPos", EndPos);
        v("curve", curve);
        v("MoveTime", MoveTime);
        v("SelfDestroy", SelfDestroy);
    }

private:
    Routine MoveRoutine(std::function<void()> act);
};

} // namespace game
