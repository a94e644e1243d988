#pragma once

// Starters of the small animations: a curve-shaped move with a completion
// callback, and a colour fade of a UI image.

#include <functional>

#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "game/Common.h"

namespace game {

class MoveAnimation;
class ImageColorAnimator;

class DoUtils {
public:
    // Adds a new MoveAnimation to the object and starts it (see MoveAnimation);
    // returns it (null without a world).
    static MoveAnimation* DoMove(Transform& trans, Vector3 StartPos, Vector3 EndPos, const Curve& curve, float MoveTime,
                                 std::function<void()> act);
    // Adds a new ImageColorAnimator to the image's object and starts it.
    static ImageColorAnimator* DoImageColor(Image& image, Color StartColor, Color EndColor, const Curve& curve,
                                            float AnimTime);
};

} // namespace game
