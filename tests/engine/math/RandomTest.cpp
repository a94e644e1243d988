/*
 * Checks the random streams: seeding and replay, the bounds of integer and float draws, and the
 * spread of points in the unit shapes. Random's static calls share one stream, which InitState
 * seeds and GetState and SetState save and restore; a Random::State is a stream of its own. Seeds
 * are fixed, so the statistical checks give the same result on each run.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace engine {
namespace {

TEST(Random, SameSeedSameStreamOtherSeedOtherStream)
{
    Random::InitState(1234);
    std::vector<float> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Value());
    Random::InitState(1234);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Value(), first[static_cast<size_t>(i)]);

    Random::InitState(1235);
    int same = 0;
    for (int i = 0; i < 50; ++i) same += Random::Value() == first[static_cast<size_t>(i)] ? 1 : 0;
    // Two unrelated streams may still agree by chance on a draw or two.
    EXPECT_LT(same, 3);

    Random::State zero(0);
    Random::State zeroAgain(0);
    EXPECT_EQ(zero.NextUInt(), zeroAgain.NextUInt());
    EXPECT_NE(zero.NextUInt(), zero.NextUInt()); // seed 0 is a working stream too
}

TEST(Random, OwnStreamsLeaveTheSharedOneAlone)
{
    Random::InitState(99);
    const Random::State saved = Random::GetState();
    const float expected = Random::Value();

    // Puts the shared stream back to before the draw of expected, so the next Value must repeat it
    // unless the draws from own disturb it.
    Random::SetState(saved);
    Random::State own(5);
    for (int i = 0; i < 10; ++i) own.Range(0, 100);
    EXPECT_EQ(Random::Value(), expected);

    // A copy replays the stream from where it was taken.
    Random::State copy = own;
    EXPECT_EQ(copy.Range(-1000, 1000), own.Range(-1000, 1000));
    EXPECT_EQ(copy, own);
}

TEST(Random, IntRangeExcludesItsUpperBound)
{
    Random::State rng(42);
    std::array<int, 3> counts {};
    for (int i = 0; i < 30000; ++i) {
        const int v = rng.Range(-1, 2);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 2);
        // Shifts -1, 0 and 1 to the indices 0, 1 and 2.
        ++counts[static_cast<size_t>(v + 1)];
    }
    // The standard deviation of each count is about 82, so 400 leaves nearly five of them.
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);

    for (int i = 0; i < 100; ++i) EXPECT_EQ(rng.Range(7, 8), 7);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(5, -3), 5);
    for (int i = 0; i < 100; ++i) {
        // This span is 4294967295, too large for an int, so the width cannot be computed in signed
        // arithmetic.
        const int wide = rng.Range(INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(Random, EveryIntRangeCallAdvancesTheStream)
{
    Random::State a(3);
    Random::State b(3);
    // The range holds no choice, yet it uses up exactly one draw, so later values do not depend on
    // whether a range was empty.
    a.Range(1, 1);
    b.NextUInt();
    EXPECT_EQ(a, b);
}

TEST(Random, FloatDrawsIncludeBothEnds)
{
    EXPECT_EQ(Random::UnitFromBits(0u), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
    // Just 256 below the largest input the result is already under 1, so the upper end is not
    // reached by a wide band of inputs.
    EXPECT_LT(Random::UnitFromBits(0xFFFFFEFFu), 1.0f);
    struct Case {
        float a, b;
    };
    // The ends must be hit exactly, also for a reversed pair. Computing a + (b - a) * 1 can miss b
    // by a rounding error.
    const Case cases[] = {{-15.0f, 15.0f}, {0.1f, 0.7f}, {3.0f, -2.0f}, {-1e30f, 1e30f}, {2.0f, 2.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(Random::RangeFromUnit(c.a, c.b, 0.0f), c.a);
        EXPECT_EQ(Random::RangeFromUnit(c.a, c.b, 1.0f), c.b);
    }
    Random::State rng(11);
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = rng.Range(-2.0f, 2.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 2.0f);
        const float u = rng.Value();
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    // The smallest of 20000 even draws is expected near 0.00005, so this bound is generous.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(Random, PointsInAndOnTheUnitShapes)
{
    Random::State rng(2024);
    int innerBall = 0;
    int innerDisc = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const Vector3 ball = rng.InsideUnitSphere();
        ASSERT_LE(ball.SqrMagnitude(), 1.0f + 1e-5f);
        innerBall += ball.Magnitude() < 0.5f ? 1 : 0;
        const Vector2 disc = rng.InsideUnitCircle();
        ASSERT_LE(disc.SqrMagnitude(), 1.0f + 1e-5f);
        innerDisc += disc.Magnitude() < 0.5f ? 1 : 0;
        ASSERT_NEAR(rng.OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    }
    // Uniform over area / volume: a half radius holds a quarter of the disc, an eighth of the ball.
    EXPECT_NEAR(innerDisc / static_cast<float>(n), 0.25f, 0.015f);
    EXPECT_NEAR(innerBall / static_cast<float>(n), 0.125f, 0.01f);

    Random::InitState(8);
    // The static call must consume the shared stream just as the member does its own, so equal
    // seeds give the same point.
    const Vector3 shared = Random::InsideUnitSphere();
    Random::State same(8);
    EXPECT_EQ(shared, same.InsideUnitSphere());
}

} // namespace
} // namespace engine
