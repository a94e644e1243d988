#pragma once

// A curve-driven colour fade of a UI image over AnimationTime seconds of game
// time, started by StartAnimation (DoUtils.DoImageColor sets one up). The
// colour is set in the starting frame and once per frame after; the first frame
// at or past the end sets TargetColor exactly. The component stays afterwards.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "game/Common.h"

namespace game {

class ImageColorAnimator final : public Behaviour {
    ENGINE_COMPONENT(ImageColorAnimator)
    ImageColorAnimator() = default;

    Ref<Image> image;
    float AnimationTime = 0.3f;
    Curve curve;
    Color StartColor;
    Color TargetColor;

    void StartAnimation();

    template <class V>
    void Fields(V& v)
    {
        v("image", image);
        v("AnimationTime", AnimationTime);
        v("curve", curve);
        v("StartColor", StartColor);
        v("TargetColor", TargetColor);
    }

private:
    Routine Fade();
};

} // namespace game
