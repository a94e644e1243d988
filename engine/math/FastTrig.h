#pragma once

// Arc tangent, sine and cosine in single precision as inline arithmetic, for
// steps that run for every bullet every frame: no call into the maths
// library, no memory round trip for the results, nothing the compiler cannot
// see through. Both are within a few units in the last place of the library's
// functions over their ranges (tests/engine/math/FastTrigTest.cpp sweeps them).

#include <cmath>

namespace engine::FastTrig {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kHalfPi = 1.57079632679489661923f;
inline constexpr float kQuarterPi = 0.78539816339744830962f;

// atan2(y, x) in radians, in [-pi, pi], for finite arguments; (0, 0) gives 0.
// The ratio of the smaller to the larger side is brought below tan(pi/8)
// and the arc tangent taken there by its odd series.
inline float Atan2(float y, float x)
{
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    const bool steep = ay > ax;
    const float big = steep ? ay : ax;
    if (!(big > 0.0f)) return 0.0f;
    float r = (steep ? ax : ay) / big; // in [0, 1]
    float base = 0.0f;
    if (r > 0.41421356237f) {
        r = (r - 1.0f) / (r + 1.0f);
        base = kQuarterPi;
    }
    const float z = r * r;
    float a = (((8.05374449538e-2f * z - 1.38776856032e-1f) * z + 1.99777106478e-1f) * z - 3.33329491539e-1f) * z * r + r;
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
    s = x + x * z *
                (-1.6666666667e-1f +
                 z * (8.3333333333e-3f + z * (-1.9841269841e-4f + z * (2.7557319224e-6f + z * -2.5052108385e-8f))));
    c = 1.0f + z * (-0.5f + z * (4.1666666667e-2f +
                                 z * (-1.3888888889e-3f + z * (2.4801587302e-5f + z * (-2.7557319224e-7f + z * 2.0876756988e-9f)))));
}

} // namespace engine::FastTrig
