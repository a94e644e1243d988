#pragma once

// Arc tangent, sine and cosine in single precision as inline arithmetic, for
// steps that run for every bullet every frame: no call into the maths
// library, no memory round trip for the results, nothing the compiler cannot
// see through. Both are within a few units in the last place of the library's
// functions over their ranges (tests/engine/math/FastTrigTest.cpp sweeps them).

//
// The *Lanes forms take four arguments at once in SSE lanes, for batches of
// bullets. They do the same operations in the same order, with selections in
// place of the branches, so each lane comes out bit for bit as the one-value
// form would give it (the same test checks that).

#include <emmintrin.h>

#include <cmath>

namespace engine::FastTrig {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kHalfPi = 1.57079632679489661923f;
inline constexpr float kQuarterPi = 0.78539816339744830962f;

// Where Atan2 folds the ratio, tan(pi/8), and the sizes of its odd series' terms (signs alternate).
inline constexpr float kAtanFold = 0.41421356237f;
inline constexpr float kAtan9 = 8.05374449538e-2f;
inline constexpr float kAtan7 = 1.38776856032e-1f;
inline constexpr float kAtan5 = 1.99777106478e-1f;
inline constexpr float kAtan3 = 3.33329491539e-1f;
// The sine's and cosine's series, by ascending power.
inline constexpr float kSin3 = -1.6666666667e-1f;
inline constexpr float kSin5 = 8.3333333333e-3f;
inline constexpr float kSin7 = -1.9841269841e-4f;
inline constexpr float kSin9 = 2.7557319224e-6f;
inline constexpr float kSin11 = -2.5052108385e-8f;
inline constexpr float kCos2 = -0.5f;
inline constexpr float kCos4 = 4.1666666667e-2f;
inline constexpr float kCos6 = -1.3888888889e-3f;
inline constexpr float kCos8 = 2.4801587302e-5f;
inline constexpr float kCos10 = -2.7557319224e-7f;
inline constexpr float kCos12 = 2.0876756988e-9f;

// atan2(y, x) in radians, in [-pi, pi], for arguments below 1e38 in size (the
// sum of the two stays finite); (0, 0) gives 0.
// The ratio of the smaller to the larger side is brought below tan(pi/8)
// and the arc tangent taken there by its odd series.
inline float Atan2(float y, float x)
{
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    const bool steep = ay > ax;
    const float big = steep ? ay : ax;
    if (!(big > 0.0f)) return 0.0f;
    const float small = steep ? ax : ay;
    // Past tan(pi/8) the ratio folds to (r - 1) / (r + 1), which the sides
    // give in one division as the ratio itself does.
    const bool fold = small > kAtanFold * big;
    const float r = fold ? (small - big) / (small + big) : small / big;
    const float base = fold ? kQuarterPi : 0.0f;
    const float z = r * r;
    float a = (((kAtan9 * z - kAtan7) * z + kAtan5) * z - kAtan3) * z * r + r;
    a += base;
    if (steep) a = kHalfPi - a;
    if (x < 0.0f) a = kPi - a;
    return std::signbit(y) ? -a : a;
}

// The sine and cosine of an angle of at most a quarter turn either way
// (|x| <= pi/2), by their series to the terms below float precision there.
inline void SinCosQuarter(float x, float& s, float& c)
{
    const float z = x * x;
    s = x + x * z * (kSin3 + z * (kSin5 + z * (kSin7 + z * (kSin9 + z * kSin11))));
    c = 1.0f + z * (kCos2 + z * (kCos4 + z * (kCos6 + z * (kCos8 + z * (kCos10 + z * kCos12)))));
}

// ---- four at a time ----

namespace Lanes {

inline __m128 Set(float v) { return _mm_set1_ps(v); }
inline __m128 SignBits() { return _mm_castsi128_ps(_mm_set1_epi32(static_cast<int>(0x80000000u))); }
inline __m128 Abs(__m128 v) { return _mm_andnot_ps(SignBits(), v); }
// a where the mask is set, b elsewhere.
inline __m128 Select(__m128 mask, __m128 a, __m128 b) { return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b)); }

} // namespace Lanes

// Atan2, lane by lane.
inline __m128 Atan2Lanes(__m128 y, __m128 x)
{
    using namespace Lanes;
    const __m128 ax = Abs(x);
    const __m128 ay = Abs(y);
    const __m128 steep = _mm_cmpgt_ps(ay, ax);
    const __m128 big = Select(steep, ay, ax);
    const __m128 none = _mm_cmpngt_ps(big, _mm_setzero_ps());
    const __m128 small = Select(steep, ax, ay);
    const __m128 fold = _mm_cmpgt_ps(small, _mm_mul_ps(Set(kAtanFold), big));
    const __m128 r = _mm_div_ps(Select(fold, _mm_sub_ps(small, big), small), Select(fold, _mm_add_ps(small, big), big));
    const __m128 base = _mm_and_ps(fold, Set(kQuarterPi));
    const __m128 z = _mm_mul_ps(r, r);
    __m128 a = _mm_sub_ps(_mm_mul_ps(Set(kAtan9), z), Set(kAtan7));
    a = _mm_add_ps(_mm_mul_ps(a, z), Set(kAtan5));
    a = _mm_sub_ps(_mm_mul_ps(a, z), Set(kAtan3));
    a = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(a, z), r), r);
    a = _mm_add_ps(a, base);
    a = Select(steep, _mm_sub_ps(Set(kHalfPi), a), a);
    a = Select(_mm_cmplt_ps(x, _mm_setzero_ps()), _mm_sub_ps(Set(kPi), a), a);
    a = _mm_xor_ps(a, _mm_and_ps(y, SignBits()));
    return _mm_andnot_ps(none, a);
}

// SinCosQuarter, lane by lane.
inline void SinCosQuarterLanes(__m128 x, __m128& s, __m128& c)
{
    using namespace Lanes;
    const __m128 z = _mm_mul_ps(x, x);
    __m128 p = _mm_add_ps(Set(kSin9), _mm_mul_ps(z, Set(kSin11)));
    p = _mm_add_ps(Set(kSin7), _mm_mul_ps(z, p));
    p = _mm_add_ps(Set(kSin5), _mm_mul_ps(z, p));
    p = _mm_add_ps(Set(kSin3), _mm_mul_ps(z, p));
    s = _mm_add_ps(x, _mm_mul_ps(_mm_mul_ps(x, z), p));
    __m128 q = _mm_add_ps(Set(kCos10), _mm_mul_ps(z, Set(kCos12)));
    q = _mm_add_ps(Set(kCos8), _mm_mul_ps(z, q));
    q = _mm_add_ps(Set(kCos6), _mm_mul_ps(z, q));
    q = _mm_add_ps(Set(kCos4), _mm_mul_ps(z, q));
    q = _mm_add_ps(Set(kCos2), _mm_mul_ps(z, q));
    c = _mm_add_ps(Set(1.0f), _mm_mul_ps(z, q));
}

} // namespace engine::FastTrig
