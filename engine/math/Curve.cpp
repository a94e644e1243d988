/*
 * Evaluates keyed curves in two stages: Evaluate brings a time outside the keys back into their
 * span, and EvaluateInside finds the segment by binary search and blends its two keys. The search
 * needs keys sorted by time, so code that edits them directly must call SortKeys before
 * evaluating.
 */
#include "engine/math/Curve.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

bool EarlierKey(const Curve::Keyframe& a, const Curve::Keyframe& b) { return a.time < b.time; }

} // namespace

float Curve::Evaluate(float t) const
{
    if (keys.empty()) return 0.0f;
    const Keyframe& first = keys.front();
    const Keyframe& last = keys.back();
    // NaN fails both range tests below and would otherwise end up at the last key.
    if (keys.size() == 1 || std::isnan(t)) return first.value;
    const float start = first.time;
    const float span = last.time - start;
    if (t < start || t > last.time) {
        const WrapMode mode = t < start ? preWrap : postWrap;
        // Infinite times and empty spans cannot be wrapped; they hold the end value.
        if (mode == WrapMode::Clamp || !std::isfinite(t) || !(span > 0.0f)) {
            return t < start ? first.value : last.value;
        }
        // Doubles keep precision when t is many spans away from the keys.
        const double rel = static_cast<double>(t) - start;
        const double len = span;
        // Rounding down also handles times before the start: with keys from 0 to 2, t = -0.5 gives
        // -0.5 + 2 = 1.5.
        double wrapped = rel - std::floor(rel / len) * len; // [0, len)
        if (mode == WrapMode::PingPong) {
            // Folds a double-length cycle back on itself: with the same keys, t = 2.5 gives 2 -
            // |2.5 - 2| = 1.5.
            const double twice = rel - std::floor(rel / (2.0 * len)) * (2.0 * len); // [0, 2 len)
            wrapped = len - std::fabs(twice - len);
        }
        // Converting back to float can round past an end, so the result is clamped.
        const float inside = Mathf::Clamp(static_cast<float>(start + wrapped), start, last.time);
        return EvaluateInside(inside);
    }
    return EvaluateInside(t);
}

float Curve::EvaluateInside(float t) const
{
    // First key strictly later than t; the segment is the one that ends there.
    const auto it
        = std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Keyframe& k) { return time < k.time; });
    if (it == keys.begin()) return keys.front().value;
    // A t equal to the last key's time lands here, as no key is later.
    if (it == keys.end()) return keys.back().value;
    const Keyframe& k0 = *(it - 1);
    const Keyframe& k1 = *it;
    const float dt = k1.time - k0.time;
    if (!(dt > 0.0f)) return k0.value;
    const float m0 = k0.outTangent;
    const float m1 = k1.inTangent;
    if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per unit time, so dt scales them to the segment. From (0, 0) to (2, 10) with
    // flat tangents, t = 0.5 gives s = 0.25, h01 = 0.15625 and a value of 1.5625.
    return h00 * k0.value + h10 * dt * m0 + h01 * k1.value + h11 * dt * m1;
}

void Curve::AddKey(Keyframe key)
{
    const auto at = std::upper_bound(keys.begin(), keys.end(), key, EarlierKey);
    keys.insert(at, key);
}

void Curve::SortKeys() { std::stable_sort(keys.begin(), keys.end(), EarlierKey); }

Curve Curve::Linear(float t0, float v0, float t1, float v1)
{
    Curve curve;
    curve.SetLinear(t0, v0, t1, v1);
    return curve;
}

void Curve::SetLinear(float t0, float v0, float t1, float v1)
{
    // Swapping the two points leaves the slope unchanged, so it suits either order. Equal times
    // would divide by zero and get 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    keys.resize(2);
    // In time order; equal times keep the order given, as SortKeys does.
    const bool swapped = t1 < t0;
    keys[swapped ? 1 : 0] = {t0, v0, slope, slope};
    keys[swapped ? 0 : 1] = {t1, v1, slope, slope};
    preWrap = WrapMode::Clamp;
    postWrap = WrapMode::Clamp;
}

Curve Curve::Constant(float t0, float t1, float v) { return Curve({{t0, v, 0.0f, 0.0f}, {t1, v, 0.0f, 0.0f}}); }

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1)
{
    // The Curve constructor sorts the keys, so the two points may come in either order.
    return Curve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

} // namespace engine
