#pragma once

// The scene's lighting as the picture shows it: the ambient light colour
// multiplies everything the world draws (white leaves it as it is) and the
// fog covers it with the fog colour by 1 - exp(-density x distance), the
// distance being the main camera's from the play plane. Neither touches the
// UI. A new render system starts from the defaults (white, no fog).

#include "engine/math/Color.h"

namespace engine {

class RenderSettings {
public:
    static Color AmbientLight();
    static void SetAmbientLight(Color c);
    static float FogDensity();
    // Negative or not finite: refused with an error line.
    static void SetFogDensity(float density);
    static Color FogColor();
    static void SetFogColor(Color c);

    // The share of the fog colour over the world at `distance` (0 without fog).
    static float FogAmount(float distance);

    static void Reset();

    static constexpr Color kDefaultFogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
};

} // namespace engine
