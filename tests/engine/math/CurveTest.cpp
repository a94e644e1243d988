#include "engine/math/Curve.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

using Key = Curve::Keyframe;
using Wrap = Curve::WrapMode;

TEST(Curve, EvaluatesKeysAndHermiteSegments)
{
    // 0 -> 1 over [0, 2] with slopes 0 then 2 at the ends; 1 -> 0 over [2, 3] linear-like.
    const Curve curve({{0.0f, 0.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 2.0f, -1.0f}, {3.0f, 0.0f, -1.0f, 0.0f}});
    struct Case {
        float t, v;
    };
    const Case cases[] = {
        {0.0f, 0.0f},
        {2.0f, 1.0f},
        {3.0f, 0.0f},
        // Segment 1, s = 0.5: h00 v0 + h10 dt m0 + h01 v1 + h11 dt m1 = 0.5 - 0.125 * 2 * 2.
        {1.0f, 0.0f},
        // s = 0.25: h01 = 0.15625, h11 = -0.046875 -> 0.15625 - 0.1875.
        {0.5f, -0.03125f},
        // Segment 2 with both tangents equal to the chord slope is a straight line.
        {2.5f, 0.5f},
        {2.75f, 0.25f},
    };
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.t), c.v, 1e-6f) << "t=" << c.t;
}

TEST(Curve, FactoriesMakeTheirShapes)
{
    const Curve line = Curve::Linear(0.0f, 0.0f, 1.0f, 10.0f);
    const Curve ease = Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    const Curve flat = Curve::Constant(0.0f, 1.0f, 0.5f);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_NEAR(line.Evaluate(t), 10.0f * t, 1e-5f);
        EXPECT_NEAR(ease.Evaluate(t), t * t * (3.0f - 2.0f * t), 1e-6f);
        EXPECT_EQ(flat.Evaluate(t), 0.5f);
    }
    // A zero span is a jump, not a division by zero; the later key holds from its time on.
    EXPECT_EQ(Curve::Linear(2.0f, 4.0f, 2.0f, 8.0f).Evaluate(1.0f), 4.0f);
    EXPECT_EQ(Curve::Linear(2.0f, 4.0f, 2.0f, 8.0f).Evaluate(2.0f), 8.0f);
}

TEST(Curve, WrapModesOutsideTheKeys)
{
    Curve curve = Curve::Linear(1.0f, 0.0f, 3.0f, 2.0f); // value = t - 1 on [1, 3]
    struct Case {
        Wrap pre, post;
        float t, v;
    };
    const Case cases[] = {
        {Wrap::Clamp, Wrap::Clamp, -5.0f, 0.0f},
        {Wrap::Clamp, Wrap::Clamp, 9.0f, 2.0f},
        {Wrap::Clamp, Wrap::Loop, 3.5f, 0.5f},
        {Wrap::Clamp, Wrap::Loop, 6.0f, 1.0f},
        {Wrap::Loop, Wrap::Clamp, 0.5f, 1.5f},
        {Wrap::Loop, Wrap::Clamp, -2.0f, 1.0f},
        {Wrap::Clamp, Wrap::PingPong, 3.5f, 1.5f},
        {Wrap::Clamp, Wrap::PingPong, 5.5f, 0.5f},
        {Wrap::Clamp, Wrap::PingPong, 7.0f, 2.0f},
        {Wrap::PingPong, Wrap::Clamp, 0.5f, 0.5f},
        {Wrap::PingPong, Wrap::Clamp, -1.5f, 1.5f},
        // Infinite times cannot be wrapped: they hold the end value.
        {Wrap::Loop, Wrap::Loop, Mathf::Infinity, 2.0f},
        {Wrap::PingPong, Wrap::PingPong, -Mathf::Infinity, 0.0f},
    };
    for (const Case& c : cases) {
        curve.preWrap = c.pre;
        curve.postWrap = c.post;
        EXPECT_NEAR(curve.Evaluate(c.t), c.v, 1e-5f) << "t=" << c.t;
    }
}

TEST(Curve, DegenerateCurves)
{
    EXPECT_EQ(Curve().Evaluate(0.3f), 0.0f);
    Curve single;
    single.postWrap = Wrap::Loop;
    single.AddKey({5.0f, 7.0f, 1.0f, 1.0f});
    for (float t : {-100.0f, 5.0f, 100.0f}) EXPECT_EQ(single.Evaluate(t), 7.0f);

    // An infinite tangent makes a step.
    const Curve step({{0.0f, 1.0f, 0.0f, Mathf::Infinity}, {1.0f, 3.0f, 0.0f, 0.0f}});
    EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.Evaluate(1.0f), 3.0f);

    // Two keys at one time jump there; NaN reads as the first key.
    const Curve jump(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 5.0f, 0.0f, 0.0f}, {2.0f, 5.0f, 0.0f, 0.0f}});
    EXPECT_EQ(jump.Evaluate(0.999f), 0.0f);
    EXPECT_EQ(jump.Evaluate(1.5f), 5.0f);
    EXPECT_EQ(jump.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(Curve, KeysAreKeptInTimeOrder)
{
    Curve curve({{2.0f, 20.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}});
    curve.AddKey({1.0f, 10.0f, 0.0f, 0.0f});
    ASSERT_EQ(curve.keys.size(), 3u);
    EXPECT_EQ(curve.keys[0].time, 0.0f);
    EXPECT_EQ(curve.keys[1].time, 1.0f);
    EXPECT_EQ(curve.keys[2].time, 2.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
}

} // namespace
} // namespace engine
