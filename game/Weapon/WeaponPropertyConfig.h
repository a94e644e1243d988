#pragma once

// How random weapon properties are rolled: the odds of each rarity level and
// the pool of kinds of each level. One instance, loaded from the resource path
// "Properties/WeaponPropertyConfig" at every roll. Nothing reads the level
// colours and the lock colour.
//
// In data (assets/Resources/Properties/WeaponPropertyConfig.json):
//     { "LvRandomDatas": [ { "weight": 70, "Obj": "Ordinary" }, { "weight": 25, "Obj": "advanced" }, ... ],
//       "LvToColor": [ { "Property": "Ordinary", "color": [1, 1, 1, 1] }, ... ], "LockColor": [0.4, 0.4, 0.4, 1],
//       "OrdinaryPool": { "LvPoolDatas": [ ... ] }, "AdvancedPool": { ... }, "LegendaryPool": { ... } }
// Weights are whole numbers >= 0.

#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Serialize.h"
#include "engine/math/Color.h"
#include "game/Common.h"
#include "game/Utils/RandomUtils.h"
#include "game/Weapon/PropertyLvToColor.h"
#include "game/Weapon/WeaponProperty.h"
#include "game/Weapon/WeaponPropertyLvPool.h"

namespace game {

class WeaponPropertyConfig {
public:
    static constexpr const char* kResourcePath = "Properties/WeaponPropertyConfig";

    std::string name;
    std::vector<WeightedObj<WeaponProperty::PropertyLevel>> LvRandomDatas;
    std::vector<PropertyLvToColor> LvToColor;
    Color LockColor = Color::White();
    AssetRef<WeaponPropertyLvPool> OrdinaryPool;
    AssetRef<WeaponPropertyLvPool> AdvancedPool;
    AssetRef<WeaponPropertyLvPool> LegendaryPool;

    // The pool of a level; null when the configuration names none.
    const WeaponPropertyLvPool* Pool(WeaponProperty::PropertyLevel level) const;

    template <class V>
    void Fields(V& v)
    {
        v("LvRandomDatas", LvRandomDatas);
        v("LvToColor", LvToColor);
        v("LockColor", LockColor);
        v("OrdinaryPool", OrdinaryPool);
        v("AdvancedPool", AdvancedPool);
        v("LegendaryPool", LegendaryPool);
    }
};

} // namespace game
