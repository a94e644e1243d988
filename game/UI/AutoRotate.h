#pragma once

// Spins its object at a constant speed: each frame it turns by RotateAngles
// (degrees per second about the object's own x, y and z axes) times the
// frame's game time, so it stands still while the game is paused.
//
// In data: { "type": "AutoRotate", "RotateAngles": [0, 0, 90] }

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"

namespace game {

class AutoRotate : public Behaviour {
    ENGINE_COMPONENT(AutoRotate)
    AutoRotate() = default;
    AutoRotate(const AutoRotate& other) : Behaviour(other), RotateAngles(other.RotateAngles) {}
    AutoRotate& operator=(const AutoRotate&) = delete;

    Vector3 RotateAngles;

    template <class V>
    void Fields(V& v)
    {
        v("RotateAngles", RotateAngles);
    }

protected:
    void Update() override;
};

} // namespace game
