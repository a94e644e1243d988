#pragma once

#include <utility>
#include <vector>

#include "engine/core/BlockAllocator.h"

namespace engine {

// Designer-set curve: keys joined by cubic Hermite segments, tangents in value per unit time.
// Before the first key and after the last the curve holds that key's value (Clamp) or repeats
// its key span (Loop, PingPong). No keys evaluates to 0; one key to its value everywhere.
class Curve {
public:
    struct Keyframe {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;
        float outTangent = 0.0f;

        template <class V> void Fields(V& v)
        {
            v("time", time);
            v("value", value);
            v("inTangent", inTangent);
            v("outTangent", outTangent);
        }
    };

    enum class WrapMode { Clamp, Loop, PingPong };

    // Keys in ascending time order (AddKey and SortKeys keep them so).
    // Pooled: every bullet trail copies its template's width curve.
    using Keys = std::vector<Keyframe, BlockAllocator<Keyframe>>;
    Keys keys;
    WrapMode preWrap = WrapMode::Clamp;
    WrapMode postWrap = WrapMode::Clamp;

    Curve() = default;
    explicit Curve(const std::vector<Keyframe>& keyList) : keys(keyList.begin(), keyList.end()) { SortKeys(); }

    // An infinite tangent on either side of a segment makes it a step that holds the left key's
    // value up to the right key. A non-finite t is clamped (NaN reads as the first key).
    float Evaluate(float t) const;

    // Inserts in time order, after any key with the same time.
    void AddKey(Keyframe key);
    void SortKeys();

    // A straight line from (t0, v0) to (t1, v1), held beyond both ends.
    static Curve Linear(float t0, float v0, float t1, float v1);
    // Makes this curve Linear(t0, v0, t1, v1) in its own keys' memory.
    void SetLinear(float t0, float v0, float t1, float v1);
    // The value v over [t0, t1] and beyond.
    static Curve Constant(float t0, float t1, float v);
    // From (t0, v0) to (t1, v1) with flat ends, slow out and slow in.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    template <class V> void Fields(V& v)
    {
        v("keys", keys);
        v("preWrap", preWrap);
        v("postWrap", postWrap);
    }

private:
    float EvaluateInside(float t) const;
};

} // namespace engine
