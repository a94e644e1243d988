#pragma once

// Follows the dragging of the pointer, on real time: while MouseMove is on,
// each frame moves the object along the pointer's movement since the last
// active frame, at MoveSpeed when the pointer moved MaxDragRange pixels or more
// in that frame and proportionally slower below. A resting pointer moves
// nothing. Works while the game is paused.

#include "engine/assets/FieldRules.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"

namespace game {

class ShootTargetMover final : public Behaviour {
    ENGINE_COMPONENT(ShootTargetMover)
public:
    ShootTargetMover() = default;

    float MoveSpeed = 5.0f;     // units per second at full drag
    float MaxDragRange = 120.0f; // pixels per frame that count as full drag
    bool MouseMove = false;

    // The pointer now becomes the last position: the next frame measures from it.
    void StartDeltaMove();
    void EnableMouseMove();
    void DisableMouseMove() { MouseMove = false; }

    float LastRealTimeSeen() const { return LastRealTime; }

    template <class V>
    void Fields(V& v)
    {
        v("MoveSpeed", MoveSpeed);
        v("MaxDragRange", MaxDragRange, Above(0));
        v("MouseMove", MouseMove);
    }

protected:
    void Start() override { StartDeltaMove(); }
    void Update() override;

private:
    Vector3 CurrentMousePos;
    Vector3 LastMousePos;
    Vector3 MouseDeltaMovePos;
    // Real seconds since start-up at the end of the last active frame; not
    // reset when moving is switched on.
    float LastRealTime = 0.0f;
};

} // namespace game
