#pragma once

// Pulses a renderer's emission on a loop and plays particles in a highlight
// window of it. Each frame: phase = (game time mod LightLoopTime) /
// LightLoopTime; the intensity is LightIntersityModifier x the curve at the
// phase; "_EmissionColor" becomes the colour read at start times the
// intensity (alpha = the intensity); inside the open window (HighLightTime.x,
// HighLightTime.y) the highlight starts, outside it it ends.
//
// In a template:
//   { "type": "ShootableStates", "IntensityRenderer": "Model", "LightLoopTime": 2,
//     "LightIntensityCurve": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]], "LightIntersityModifier": 1.5,
//     "HighLightTime": [0.25, 0.5], "HighLightParticles": "Sparks", "MinMaxScale": [0.8, 1.2] }

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector2.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/Characters/StateValues.h"
#include "game/Common.h"

namespace game {

class ShootableStates final : public Behaviour {
    ENGINE_COMPONENT(ShootableStates)
    ShootableStates() = default;

    Ref<Renderer> IntensityRenderer;
    Curve LightIntensityCurve;
    float LightIntersityModifier = 1.0f;
    float LightLoopTime = 1.0f;
    Color EmissionColor;
    Vector2 HighLightTime;
    Ref<ParticleSystem> HighLightParticles;
    bool IsOnHighLight = false;
    Vector2 MinMaxScale;
    float Scale = 0.0f;
    float lightIntensity = 0.0f;

    void EnterHighLight();
    void ExitHighLight();
    StateValues GetStateValue() const;

    template <class V>
    void Fields(V& v)
    {
        v("IntensityRenderer", IntensityRenderer, Required);
        v("LightIntensityCurve", LightIntensityCurve);
        v("LightIntersityModifier", LightIntersityModifier);
        v("LightLoopTime", LightLoopTime, Above(0), AtMost(3600));
        v("HighLightTime", HighLightTime);
        v("HighLightParticles", HighLightParticles);
        v("MinMaxScale", MinMaxScale);
    }

protected:
    void Awake() override;
    void Update() override;
};

} // namespace game
