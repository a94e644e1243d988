#pragma once

// A designer asset describing a shootable object: its name, description,
// target and bullet templates and colour. Nothing in the game reads it yet.
//
//     { "Name": "Crystal", "Desc": "...", "ShootableTarget": "templates/...", "BulletObj": "templates/...",
//       "color": [1, 1, 1, 1] }

#include <string>

#include "engine/assets/Serialize.h"
#include "engine/math/Color.h"
#include "game/Common.h"

namespace game {

class ShootableObjs {
public:
    std::string name;
    std::string Name;
    std::string Desc;
    TemplateRef ShootableTarget;
    TemplateRef BulletObj;
    Color color = Color::White();

    template <class V>
    void Fields(V& v)
    {
        v("Name", Name);
        v("Desc", Desc);
        v("ShootableTarget", ShootableTarget);
        v("BulletObj", BulletObj);
        v("color", color);
    }
};

} // namespace game
