#pragma once

// One row of a weapon's upgrade table: the damage every bullet of the weapon
// gains once the row's level is reached. Row i (from 0) belongs to level i + 1.
//
// In data: "upgradeDatas": [ { "DmgAdded": 2 }, { "DmgAdded": 3 } ]

#include "engine/assets/Serialize.h"
#include "engine/math/Saturating.h"
#include "game/Common.h"

namespace game {

struct WeaponUpgradeDatas {
    int DmgAdded = 0;

    // The function a level adds to the shooter's damage-upgrade chain.
    int AddDmgValue(int value) const { return SaturatingAdd(value, DmgAdded); }

    template <class V>
    void Fields(V& v)
    {
        v("DmgAdded", DmgAdded);
    }
};

} // namespace game
