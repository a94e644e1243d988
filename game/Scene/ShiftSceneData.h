#pragma once

// One stage of a level: the stage object's template, the post-processing
// profile for the main camera, the ambient light colour and the fog density.
//
//     { "Scene": "templates/stages/Meadow.json", "profile": "profiles/Meadow.json",
//       "EnvLight": [1, 1, 1, 1], "FogDensity": 0 }

#include "engine/assets/Serialize.h"
#include "engine/math/Color.h"
#include "engine/render/PostProcessProfile.h"
#include "game/Common.h"

namespace game {

struct ShiftSceneData {
    TemplateRef Scene;
    AssetRef<PostProcessProfile> profile;
    Color EnvLight = Color::White();
    float FogDensity = 0.0f;

    template <class V>
    void Fields(V& v)
    {
        v("Scene", Scene);
        v("profile", profile);
        v("EnvLight", EnvLight);
        v("FogDensity", FogDensity, AtLeast(0), AtMost(10));
    }
};

} // namespace game
