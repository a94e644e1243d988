#pragma once

// Moves, scalings and colour fades shaped by a curve, on the scaled game clock
// (they stand while the time scale is 0), with a completion callback:
//
//     Tween::Move(coin->transform(), start, end, 0.5f, Curve::EaseInOut(0, 0, 1, 1),
//                 [this] { OnCoinArrived(); });
//
// The curve maps the elapsed fraction of the duration to the blend between the
// two ends (0 start, 1 end; values beyond let a pop overshoot). The start value
// is set inside the call; from the next frame on the tween advances once per
// frame; when it ends the end value is set exactly (the curve's value at the
// last loop's end), then the callback runs. With `loops` > 1 it runs that many
// durations on (the curve's wrap modes decide how it repeats); `loops` <= 0
// runs until killed.
//
// A tween lives on its target's object: it pauses while the object is inactive
// and ends, without its callback, when the object is destroyed.

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Graphic;
class Transform;
class TweenRunner;

struct TweenHandle {
    Ref<TweenRunner> runner;
    uint64_t id = 0;
};

struct TweenSpec {
    float duration = 0.3f;
    Curve curve = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    int loops = 1;
    // Receives the curve's value each step.
    std::function<void(float)> apply;
    std::function<void()> onComplete;
};

class Tween {
public:
    // World position.
    static TweenHandle Move(Transform& target, Vector3 from, Vector3 to, float duration, const Curve& curve,
                            std::function<void()> onComplete = {}, int loops = 1);
    static TweenHandle LocalMove(Transform& target, Vector3 from, Vector3 to, float duration, const Curve& curve,
                                 std::function<void()> onComplete = {}, int loops = 1);
    static TweenHandle Scale(Transform& target, Vector3 from, Vector3 to, float duration, const Curve& curve,
                             std::function<void()> onComplete = {}, int loops = 1);
    // The graphic's colour, alpha included.
    static TweenHandle Fade(Graphic& target, Color from, Color to, float duration, const Curve& curve,
                            std::function<void()> onComplete = {}, int loops = 1);
    // Anything: `spec.apply` gets the curve's value. Runs on `owner`'s object.
    static TweenHandle Run(GameObject& owner, TweenSpec spec);

    static bool IsActive(const TweenHandle& handle);
    // Ends the tween; with `complete` its end value is set and its callback runs.
    static void Kill(const TweenHandle& handle, bool complete = false);
    // Ends every tween on the object, without callbacks.
    static void KillAll(GameObject& target);
};

} // namespace engine
