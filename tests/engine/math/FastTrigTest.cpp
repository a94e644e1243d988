/*
 * Measures the scalar Atan2 and SinCosQuarter against the double-precision library, then compares
 * the four-lane forms with the scalar ones bit by bit. The error bounds are therefore checked on
 * the scalar forms alone, and the lanes are tied to them through equality.
 */
#include "engine/math/FastTrig.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace engine {
namespace {

// Against the double-precision library over every direction, at lengths from tiny to huge: the
// bullet turn takes arbitrary (not unit) heading and target vectors.
TEST(FastTrig, Atan2StaysWithinAFewUnitsInTheLastPlaceOfEveryDirection)
{
    // One maximum is kept over all lengths and angles, so a single bad direction fails the test.
    double worst = 0.0;
    for (const float length : {1e-20f, 1e-3f, 1.0f, 37.5f, 1e6f, 1e30f}) {
        for (int k = 0; k <= 20000; ++k) {
            // k = 0 gives -pi, 10000 gives 0 and 20000 gives pi.
            const double angle = -M_PI + 2.0 * M_PI * k / 20000.0;
            const float y = length * static_cast<float>(std::sin(angle));
            const float x = length * static_cast<float>(std::cos(angle));
            // Computed from the rounded floats, not from angle, so the rounding of y and x is not
            // counted as an error of Atan2.
            const double exact = std::atan2(static_cast<double>(y), static_cast<double>(x));
            worst = std::fmax(worst, std::fabs(FastTrig::Atan2(y, x) - exact));
        }
    }
    // Four float steps near pi.
    EXPECT_LT(worst, 1e-6);
}

TEST(FastTrig, Atan2KeepsTheLibrarysSignsAndAxes)
{
    struct Case {
        float y, x;
    };
    const Case cases[] = {{0.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, -1.0f}, {-0.0f, -1.0f}, {-1.0f, 0.0f}, {-0.0f, 1.0f},
                          {1.0f, 1.0f}, {-1.0f, -1.0f}, {3.0f, -4.0f}, {1e-30f, -1.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(FastTrig::Atan2(c.y, c.x), std::atan2(c.y, c.x), 3e-7f) << c.y << ", " << c.x;
        // The near check cannot tell -0 from 0. For (-0, 1) the library returns -0, and only the
        // sign bit shows it.
        EXPECT_EQ(std::signbit(FastTrig::Atan2(c.y, c.x)), std::signbit(std::atan2(c.y, c.x))) << c.y << ", " << c.x;
    }
    EXPECT_EQ(FastTrig::Atan2(0.0f, 0.0f), 0.0f);
}

TEST(FastTrig, SinCosQuarterMatchesTheLibraryOverAQuarterTurnEitherWay)
{
    double worstSin = 0.0;
    double worstCos = 0.0;
    for (int k = -50000; k <= 50000; ++k) {
        const float x = FastTrig::kHalfPi * static_cast<float>(k) / 50000.0f;
        float s = 0.0f;
        float c = 0.0f;
        FastTrig::SinCosQuarter(x, s, c);
        worstSin = std::fmax(worstSin, std::fabs(s - std::sin(static_cast<double>(x))));
        worstCos = std::fmax(worstCos, std::fabs(c - std::cos(static_cast<double>(x))));
    }
    EXPECT_LT(worstSin, 2e-7);
    EXPECT_LT(worstCos, 2e-7);
    // Both start at the wrong answer, so the checks pass only if the call writes both outputs.
    float s = 1.0f;
    float c = 0.0f;
    FastTrig::SinCosQuarter(0.0f, s, c);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(c, 1.0f);
}

// The four-lane forms stand in for the one-value forms in the bullet batches, so they must give
// the same bits, sign of zero included, over arguments of every size and sign and the special ones.
TEST(FastTrig, LanesGiveTheOneValueFormsBitForBit)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_int_distribution<int> exponent(-40, 40);
    // The power of two spreads sizes over many magnitudes; a plain uniform draw would rarely be
    // tiny.
    const auto any = [&] { return unit(random) * std::ldexp(1.0f, exponent(random)); };
    // Twelve hand-picked pairs fill three groups of four. With the 40000 random ones the total
    // stays a multiple of four, so the loop below leaves no tail.
    std::vector<float> ys = {0.0f, -0.0f, 1.0f, -1.0f, 0.0f, 1.0f, 3.0f, -4.0f, 1e-30f, 0.41421356f, 1e30f, -1e-38f};
    std::vector<float> xs = {0.0f, 0.0f, 0.0f, -1.0f, -1.0f, 1.0f, -4.0f, 3.0f, -1.0f, 1.0f, 1e30f, 1e-38f};
    for (int k = 0; k < 40000; ++k) {
        ys.push_back(any());
        // Every third x is a fraction of the y just pushed, which keeps the two close in size; y
        // must be pushed first.
        xs.push_back(k % 3 == 0 ? ys.back() * unit(random) : any());
    }
    // Float equality would accept 0 for -0 and reject a NaN against itself, so the raw bits are
    // compared.
    const auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    for (std::size_t k = 0; k + 4 <= ys.size(); k += 4) {
        // _mm_store_ps needs 16-byte alignment; the vectors promise no such alignment at &ys[k],
        // hence the unaligned loads.
        alignas(16) float got[4];
        _mm_store_ps(got, FastTrig::Atan2Lanes(_mm_loadu_ps(&ys[k]), _mm_loadu_ps(&xs[k])));
        for (std::size_t j = 0; j < 4; ++j) {
            ASSERT_EQ(bits(got[j]), bits(FastTrig::Atan2(ys[k + j], xs[k + j]))) << ys[k + j] << ", " << xs[k + j];
        }
    }
    for (int k = -20000; k < 20000; k += 4) {
        alignas(16) float x[4];
        for (int j = 0; j < 4; ++j) x[j] = FastTrig::kHalfPi * static_cast<float>(k + j) / 20000.0f;
        alignas(16) float s[4];
        alignas(16) float c[4];
        __m128 ls;
        __m128 lc;
        FastTrig::SinCosQuarterLanes(_mm_load_ps(x), ls, lc);
        _mm_store_ps(s, ls);
        _mm_store_ps(c, lc);
        for (int j = 0; j < 4; ++j) {
            float s1 = 0.0f;
            float c1 = 0.0f;
            FastTrig::SinCosQuarter(x[j], s1, c1);
            ASSERT_EQ(bits(s[j]), bits(s1)) << x[j];
            ASSERT_EQ(bits(c[j]), bits(c1)) << x[j];
        }
    }
}

} // namespace
} // namespace engine
