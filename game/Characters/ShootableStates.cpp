/*
 * Awake takes the base colour and draws a random scale once; Update then derives the light from
 * the clock, so no phase is accumulated between frames. IsOnHighLight remembers which side of the
 * window the last frame was on, so the particles are started or stopped only on a crossing.
 * GetStateValue copies out what the latest Update left.
 */
#include "game/Characters/ShootableStates.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"

namespace game {

REGISTER_COMPONENT(ShootableStates);

void ShootableStates::Awake()
{
    // Kept because Update overwrites this material colour; scaling the current value instead would
    // compound from frame to frame.
    if (const Renderer* const r = IntensityRenderer.Get()) EmissionColor = r->material().GetColor(Material::kEmissionColor);
    Scale = Random::Range(MinMaxScale.x, MinMaxScale.y);
}

void ShootableStates::Update()
{
    // With LightLoopTime 2 and a clock of 5 s, fmod gives 1 and the phase is 0.5. Fields demands a
    // loop time above 0, which the division needs.
    const float phase = std::fmod(Time::TimeSinceStart(), LightLoopTime) / LightLoopTime;
    lightIntensity = LightIntersityModifier * LightIntensityCurve.Evaluate(phase);
    if (Renderer* const r = IntensityRenderer.Get()) {
        r->material().SetColor(Material::kEmissionColor,
                               Color(lightIntensity * EmissionColor.r, lightIntensity * EmissionColor.g,
                                     lightIntensity * EmissionColor.b, lightIntensity));
    }
    // Both bounds are exclusive, so a window whose x is not below its y never opens.
    const bool inside = HighLightTime.x < phase && phase < HighLightTime.y;
    if (inside && !IsOnHighLight) EnterHighLight();
    else if (!inside && IsOnHighLight) ExitHighLight();
}

void ShootableStates::EnterHighLight()
{
    IsOnHighLight = true;
    if (ParticleSystem* const particles = HighLightParticles.Get()) particles->Play();
}

void ShootableStates::ExitHighLight()
{
    IsOnHighLight = false;
    if (ParticleSystem* const particles = HighLightParticles.Get())
        particles->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
}

StateValues ShootableStates::GetStateValue() const
{
    return StateValues{Scale, IsOnHighLight, lightIntensity};
}

} // namespace game
