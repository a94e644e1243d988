/*
 * Runs the beam's width and the bullet's colour along Interval, from the frame time summed in
 * CurrentTime.
 */
#include "game/SpecialBullets/Laser.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/Utils/IColorSetter.h"

namespace game {

REGISTER_COMPONENT(Laser);

void Laser::Update()
{
    CurrentTime += Time::DeltaTime();
    // With Interval 0.3 and CurrentTime 0.15, t is 0.5; past 0.3 it stays 1, so the end look
    // holds.
    const float t = Mathf::Clamp01(CurrentTime / Interval);
    if (LineRenderer* const line = _renderer.Get(); line != nullptr && !WidthFromRecords) {
        line->SetWidthMultiplier(SizeMultiplier * ScaleCurve.Evaluate(t));
    }
    if (IColorSetter* const setter = GetComponent<IColorSetter>()) {
        setter->SetColor(StartColor + (EndColor - StartColor) * t);
    }
}

} // namespace game
