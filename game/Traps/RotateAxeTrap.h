#pragma once

// A swinging axe: each frame Angle grows by RotateSpeed x frame time and the
// Axe's local rotation becomes Angle degrees about z (not wrapped). Distance
// records how far the axe hangs from the pivot when enabled.
//
// In a template, on the pivot: { "type": "RotateAxeTrap", "Axe": "Blade", "RotateSpeed": 90 }

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Common.h"

namespace game {

class RotateAxeTrap final : public Behaviour {
    ENGINE_COMPONENT(RotateAxeTrap)
    RotateAxeTrap() = default;

    Ref<Transform> Axe;
    // Degrees per second.
    float RotateSpeed = 90.0f;
    float Distance = 0.0f;
    float Angle = 0.0f;

    template <class V>
    void Fields(V& v)
    {
        v("Axe", Axe, Required);
        v("RotateSpeed", RotateSpeed, AtLeast(-36000), AtMost(36000));
    }

protected:
    void OnEnable() override;
    void Update() override;
};

} // namespace game
