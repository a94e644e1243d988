#pragma once

// A falling stick: each frame it moves Speed x frame time along its own
// downward axis. Its lifetime and damage come from its template.
//
// In a template: { "type": "StickTrap", "Speed": 9 }

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "game/Common.h"

namespace game {

class StickTrap final : public Behaviour {
    ENGINE_COMPONENT(StickTrap)
    StickTrap() = default;

    // World units per second.
    float Speed = 5.0f;

    template <class V>
    void Fields(V& v)
    {
        v("Speed", Speed, AtLeast(-1000), AtMost(1000));
    }

protected:
    void Update() override;
};

} // namespace game
