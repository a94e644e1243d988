#pragma once

// Drops falling sticks while it is switched on: every time more than Interval
// seconds have gathered, one stick from the Trap template at a random x
// between LPoint's and RPoint's, at the spawner's own height, unrotated. The
// timer keeps its value while switched off.
//
// In a template:
//   { "type": "StickTrapController", "Trap": "templates/traps/Stick.json",
//     "LPoint": "Left", "RPoint": "Right", "Interval": 0.8 }

#include "engine/assets/Serialize.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Common.h"
#include "game/Traps/TrapController.h"

namespace game {

class StickTrapController final : public TrapController {
    ENGINE_COMPONENT(StickTrapController)
    StickTrapController() = default;

    TemplateRef Trap;
    Ref<Transform> LPoint;
    Ref<Transform> RPoint;
    float Interval = 1.0f;
    float CurrentTime = 0.0f;

    void UpdateTraps() override;
    void SpawnTrap();

    template <class V>
    void Fields(V& v)
    {
        v("Trap", Trap, Required);
        v("LPoint", LPoint, Required);
        v("RPoint", RPoint, Required);
        v("Interval", Interval, AtLeast(0), AtMost(3600));
    }
};

} // namespace game
