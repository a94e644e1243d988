#pragma once

// Removes its object DestructTime seconds of game time after the object's
// first frame: what death shooters and sub-shooters leave behind cleans up.

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/FieldRules.h"
#include "engine/core/Behaviour.h"
#include "game/Common.h"

namespace game {

class SelfDestruct final : public Behaviour {
    ENGINE_COMPONENT(SelfDestruct)
    SelfDestruct() = default;

    float DestructTime = 4.0f;

    template <class V>
    void Fields(V& v)
    {
        v("DestructTime", DestructTime, Ranges::Delay);
    }

protected:
    void Start() override;
};

} // namespace game
