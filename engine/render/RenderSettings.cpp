/*
 * Keeps one process-wide set of ambient and fog values, reached by setters and getters alike
 * through Current(), and turns a distance into a fog share.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

#include "engine/log/Log.h"

namespace engine {
namespace {

struct Settings {
    Color ambient = Color::White();
    float fogDensity = 0.0f;
    Color fogColor = RenderSettings::kDefaultFogColor;
};

Settings& Current()
{
    static Settings settings;
    return settings;
}

} // namespace

Color RenderSettings::AmbientLight() { return Current().ambient; }
void RenderSettings::SetAmbientLight(Color c) { Current().ambient = c; }
float RenderSettings::FogDensity() { return Current().fogDensity; }

void RenderSettings::SetFogDensity(float density)
{
    // A NaN density would slip past the < 0 test, so isfinite has to catch it.
    if (!std::isfinite(density) || density < 0.0f) {
        Log::Error("RenderSettings: fog density {} refused (must be a finite number >= 0)", density);
        return;
    }
    Current().fogDensity = density;
}

Color RenderSettings::FogColor() { return Current().fogColor; }
void RenderSettings::SetFogColor(Color c) { Current().fogColor = c; }

float RenderSettings::FogAmount(float distance)
{
    const float density = Current().fogDensity;
    // The negated tests make a NaN distance give 0 as well. Density 0.05 at distance 10 gives 1 -
    // exp(-0.5), about 0.39.
    if (!(density > 0.0f) || !(distance > 0.0f)) return 0.0f;
    return 1.0f - std::exp(-density * distance);
}

void RenderSettings::Reset() { Current() = Settings{}; }

} // namespace engine
