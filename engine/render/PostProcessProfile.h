#pragma once

// A post-processing profile: what the main camera's volume does to the world's
// picture before the UI is drawn over it.
//   ColorFilter    multiplies the picture (white leaves it as it is)
//   Vignette       0..1: how dark the corners get toward VignetteColor
//   VignetteSize   0..1: the share of the half-diagonal left clear in the middle
//
//     { "ColorFilter": [1, 0.9, 0.8, 1], "Vignette": 0.45, "VignetteColor": [0, 0, 0, 1] }

#include <string>

#include "engine/assets/Serialize.h"
#include "engine/math/Color.h"

namespace engine {

class PostProcessProfile {
public:
    std::string name;
    Color ColorFilter = Color::White();
    float Vignette = 0.0f;
    Color VignetteColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    float VignetteSize = 0.55f;

    template <class V>
    void Fields(V& v)
    {
        v("ColorFilter", ColorFilter);
        v("Vignette", Vignette, AtLeast(0), AtMost(1));
        v("VignetteColor", VignetteColor);
        v("VignetteSize", VignetteSize, AtLeast(0), AtMost(1));
    }
};

} // namespace engine
