#pragma once

// A burn: DmgEachBurn damage to the character every DmgInterval seconds for
// BuffTime seconds, through the character's own damage-taken road (defence,
// hit notice, damage number, death). FireParticles, when set, is copied onto
// the character and follows it while it burns.
//
// In data (buffs/NAME.json, named from a DMG's "buff"):
//     { "type": "FireBuff", "name": "Burn", "BuffTime": 1.2, "Stackable": false,
//       "FireParticles": "Resources/Particles/Burning.json", "DmgEachBurn": 3, "DmgInterval": 0.5 }

#include <memory>

#include "engine/assets/Serialize.h"
#include "engine/assets/TemplateRef.h"
#include "game/Buffs/BuffObj.h"
#include "game/Common.h"

namespace game {

class FireBuff : public BuffObj {
public:
    TemplateRef FireParticles;
    int DmgEachBurn = 0;
    float DmgInterval = 0.5f;

    std::shared_ptr<BuffEffect> CreateBuff() const override;

    template <class V>
    void Fields(V& v)
    {
        BuffObj::Fields(v);
        v("FireParticles", FireParticles);
        v("DmgEachBurn", DmgEachBurn, AtLeast(0));
        v("DmgInterval", DmgInterval, Above(0), AtMost(3600));
    }
};

} // namespace game
