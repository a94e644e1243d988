#pragma once

// Sinks its object along its own down axis at FallSpeed while Model spins
// about the world's vertical axis at RotateSpeed, both on the scaled clock
// (still while the game is paused). Model starts turned to StartRot.
//
//     { "type": "FallingStarPhysics", "RotateSpeed": 180, "FallSpeed": 0, "Model": "Model" }

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"

namespace game {

class FallingStarPhysics : public Behaviour {
    ENGINE_COMPONENT(FallingStarPhysics)
public:
    // Degrees per second.
    float RotateSpeed = 0.0f;
    // World units per second.
    float FallSpeed = 0.0f;
    Ref<GameObject> Model;
    // Euler angles in degrees.
    Vector3 StartRot;

    template <class V>
    void Fields(V& v)
    {
        v("RotateSpeed", RotateSpeed, AtLeast(-36000), AtMost(36000));
        v("FallSpeed", FallSpeed, AtLeast(-1000), AtMost(1000));
        v("Model", Model);
        v("StartRot", StartRot);
    }

protected:
    void Start() override;
    void Update() override;
};

} // namespace game
