#pragma once

// The colour of one property rarity level, as the weapon property
// configuration lists it for the weapon card.
//
// In data: { "Property": "advanced", "color": [0.3, 0.6, 1, 1] }

#include "engine/assets/Serialize.h"
#include "engine/math/Color.h"
#include "game/Common.h"
#include "game/Weapon/WeaponProperty.h"

namespace game {

struct PropertyLvToColor {
    WeaponProperty::PropertyLevel Property = WeaponProperty::PropertyLevel::Ordinary;
    Color color = Color::White();

    template <class V>
    void Fields(V& v)
    {
        v("Property", Property);
        v("color", color);
    }
};

} // namespace game
