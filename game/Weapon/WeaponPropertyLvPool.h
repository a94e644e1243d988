#pragma once

// The property kinds one rarity level can roll, with integer weights.
//
// In data (inline in the weapon property configuration, or a file of its own):
//     { "LvPoolDatas": [ { "weight": 3, "Obj": "AttackUp" }, { "weight": 1, "Obj": "AddBulletCount" } ] }

#include <string>
#include <vector>

#include "engine/assets/Serialize.h"
#include "game/Common.h"
#include "game/Utils/RandomUtils.h"
#include "game/Weapon/WeaponProperty.h"

namespace game {

class WeaponPropertyLvPool {
public:
    std::string name;
    std::vector<WeightedObj<WeaponProperty::PropertyType>> LvPoolDatas;

    // A weighted pick; Null from an empty pool (or one whose weights are all 0).
    WeaponProperty::PropertyType GetRandomPropertyType() const
    {
        return RandomUtils::GetWeightedObj(LvPoolDatas);
    }

    template <class V>
    void Fields(V& v)
    {
        v("LvPoolDatas", LvPoolDatas);
    }
};

} // namespace game
