#include "engine/math/FastTrig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Against the double-precision library over every direction, at lengths from tiny to huge: the
// bullet turn takes arbitrary (not unit) heading and target vectors.
TEST(FastTrig, Atan2StaysWithinAFewUnitsInTheLastPlaceOfEveryDirection)
{
    double worst = 0.0;
    for (const float length : {1e-20f, 1e-3f, 1.0f, 37.5f, 1e6f, 1e30f}) {
        for (int k = 0; k <= 20000; ++k) {
            const double angle = -M_PI + 2.0 * M_PI * k / 20000.0;
            const float y = length * static_cast<float>(std::sin(angle));
            const float x = length * static_cast<float>(std::cos(angle));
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
    float s = 1.0f;
    float c = 0.0f;
    FastTrig::SinCosQuarter(0.0f, s, c);
    EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(c, 1.0f);
}

} // namespace
} // namespace engine
