/*
 * Samples PerlinNoise for its range, its value at whole coordinates, its smoothness, its period
 * and its answer to extreme input. The function is called without any setup, and equal arguments
 * must give equal results.
 */
#include "engine/math/Perlin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

TEST(Perlin, StaysInUnitRangeAndUsesIt)
{
    // Each bound starts at the opposite end of the range, so the samples have to pull it across.
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 400; ++i) {
        for (int j = 0; j < 400; ++j) {
            const float v = PerlinNoise(i * 0.0731f - 7.0f, j * 0.0419f + 3.0f);
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
}

TEST(Perlin, HalfAtLatticePointsAndSmoothBetween)
{
    for (float x : {0.0f, 1.0f, -3.0f, 17.0f, 300.0f})
        for (float y : {0.0f, 2.0f, -8.0f}) EXPECT_FLOAT_EQ(PerlinNoise(x, y), 0.5f);

    // A tiny step moves the value only a little: no seams between cells.
    for (float x = -2.0f; x < 2.0f; x += 0.01f) {
        // A step of 0.001 may change the value by 0.005 at most, which allows a slope of about 5
        // but no jump at a cell border.
        EXPECT_NEAR(PerlinNoise(x, 0.37f), PerlinNoise(x + 1e-3f, 0.37f), 5e-3f) << x;
        EXPECT_NEAR(PerlinNoise(0.61f, x), PerlinNoise(0.61f, x + 1e-3f), 5e-3f) << x;
    }
}

TEST(Perlin, DeterministicVariedAndSafe)
{
    const float a = PerlinNoise(0.3f, 0.7f);
    EXPECT_EQ(a, PerlinNoise(0.3f, 0.7f));
    EXPECT_NE(a, PerlinNoise(0.7f, 0.3f));
    EXPECT_NE(PerlinNoise(1.5f, 0.5f), PerlinNoise(2.5f, 0.5f));
    // Only near, because adding 256 costs the fraction some of its low bits in a float.
    EXPECT_NEAR(PerlinNoise(0.3f + 256.0f, 0.7f - 512.0f), a, 1e-4f); // repeats every 256
    EXPECT_EQ(PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 1.0f), 0.5f);
    EXPECT_EQ(PerlinNoise(0.5f, Mathf::Infinity), 0.5f);
    // Floats near 1e9 lie 64 apart and have no fraction left, so just the range is checked.
    const float far = PerlinNoise(1e9f, -1e9f);
    EXPECT_GE(far, 0.0f);
    EXPECT_LE(far, 1.0f);
}

} // namespace
} // namespace engine
