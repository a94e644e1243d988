#pragma once

// A designer asset describing an item for display: its name, picture and text.
// No step of the game reads it.
//     assets/items/Blaster.json:
//     { "WeaponName": "Blaster", "Description": "...",
//       "WeaponSprite": { "Name": "Blaster", "Shape": "Triangle", "Color": [1, 0.9, 0.4, 1] } }

#include <string>

#include "engine/assets/Serialize.h"
#include "engine/ui/Sprite.h"
#include "game/Common.h"

namespace game {

class Items {
public:
    std::string name;
    std::string WeaponName;
    Sprite WeaponSprite;
    std::string Description;

    template <class V>
    void Fields(V& v)
    {
        v("WeaponName", WeaponName);
        v("WeaponSprite", WeaponSprite);
        v("Description", Description);
    }
};

} // namespace game
