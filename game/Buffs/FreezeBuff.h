#pragma once

// A freeze: the character stops moving and its animation stands still for
// BuffTime seconds. FreezeParticles, when set, is copied onto the character
// and follows it while it is frozen.
//
// In data (buffs/NAME.json, named from a DMG's "buff"):
//     { "type": "FreezeBuff", "name": "Frost", "BuffTime": 1.5, "Stackable": false,
//       "FreezeParticles": "Resources/Particles/Frozen.json" }

#include <memory>

#include "engine/assets/Serialize.h"
#include "engine/assets/TemplateRef.h"
#include "game/Buffs/BuffObj.h"
#include "game/Common.h"

namespace game {

class FreezeBuff : public BuffObj {
public:
    TemplateRef FreezeParticles;

    std::shared_ptr<BuffEffect> CreateBuff() const override;

    template <class V>
    void Fields(V& v)
    {
        BuffObj::Fields(v);
        v("FreezeParticles", FreezeParticles);
    }
};

} // namespace game
