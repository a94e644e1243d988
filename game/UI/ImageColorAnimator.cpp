/*
 * Runs a colour fade as a routine that recomputes the colour from elapsed time, so frame rate does
 * not change its length.
 */
#include "game/UI/ImageColorAnimator.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace game {

void ImageColorAnimator::StartAnimation() { StartRoutine(Fade()); }

Routine ImageColorAnimator::Fade()
{
    const float start = Time::TimeSinceStart();
    while (true) {
        const float t = Time::TimeSinceStart() - start;
        // Fetched anew each frame, as the image may vanish mid-fade.
        Image* target = image.Get();
        // Tested before the division below, so an AnimationTime of 0 jumps straight to
        // TargetColor.
        if (t >= AnimationTime) {
            if (target != nullptr) {
                target->SetColor(TargetColor);
            }
            co_return;
        }
        if (target != nullptr) {
            const float k = Mathf::Clamp01(curve.Evaluate(t / AnimationTime));
            target->SetColor(StartColor + (TargetColor - StartColor) * k);
        }
        co_await NextFrame{};
    }
}

REGISTER_COMPONENT(ImageColorAnimator);

} // namespace game
