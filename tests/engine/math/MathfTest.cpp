/*
 * Pins down the scalar helpers of Mathf by tables of inputs and expected results, chiefly at the
 * edges: exact halves, values beyond int, empty lengths and ranges, and angles that cross 360.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(Mathf, RoundHalfEvenTakesTheEvenNeighbourOnlyAtExactHalves)
{
    struct Case {
        float in;
        int out;
    };
    // A tie goes to the even side, so 2.5 gives 2 and 3.5 gives 4, while the floats just beside
    // 2.5 round to the nearer integer as usual.
    const Case cases[] = {
        {0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2}, {16.5f, 16}, {2.4999998f, 2},
        {2.5000002f, 3}, {-2.5000002f, -3}, {0.0f, 0}, {-0.0f, 0},
        {15.0f * 1.1f, 16}, // exactly 16.5 in single precision
        {7.0f, 7}, {8388607.5f, 8388608}, // largest float with a half
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::RoundHalfEven(c.in), c.out) << c.in;
}

TEST(Mathf, RoundHalfEvenSaturatesInsteadOfOverflowing)
{
    // Converting NaN or an out-of-range float to int is undefined in C++, so these inputs need a
    // defined answer before any cast.
    EXPECT_EQ(Mathf::RoundHalfEven(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Mathf::RoundHalfEven(Mathf::Infinity), INT_MAX);
    EXPECT_EQ(Mathf::RoundHalfEven(-Mathf::Infinity), INT_MIN);
    EXPECT_EQ(Mathf::RoundHalfEven(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
}

TEST(Mathf, WrappingHelpers)
{
    struct Case {
        float t, length, repeat, pingPong;
    };
    // PingPong has a period of twice the length: 4 on a length of 3 is 1 past the top and reads 2.
    // Repeat lifts -1 to 2, and a full length reads 0 again.
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f},
        {1.0f, 3.0f, 1.0f, 1.0f},
        {4.0f, 3.0f, 1.0f, 2.0f},
        {5.5f, 3.0f, 2.5f, 0.5f},
        {-1.0f, 3.0f, 2.0f, 1.0f},
        {6.0f, 3.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t;
    }
    EXPECT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f); // no division by an empty length
}

TEST(Mathf, DeltaAngleIsTheShortWayRound)
{
    struct Case {
        float from, to, delta;
    };
    // From 350 to 10 the plain difference is -340; adding a full turn gives 20. A half turn reads
    // +180, not -180.
    const Case cases[] = {
        {10.0f, 30.0f, 20.0f},
        {350.0f, 10.0f, 20.0f},
        {10.0f, 350.0f, -20.0f},
        {170.0f, -170.0f, 20.0f},
        {0.0f, 180.0f, 180.0f},
        {0.0f, 720.0f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Mathf::DeltaAngle(c.from, c.to), c.delta, 1e-4f) << c.from << "->" << c.to;
}

TEST(Mathf, ScalarHelpersEdges)
{
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Lerp clamps its factor, so 2 gives the end value and not 20.
    EXPECT_EQ(Mathf::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // The short way from 350 to 10 leads up through 360, so a step of 5 adds.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
}

} // namespace
} // namespace engine
