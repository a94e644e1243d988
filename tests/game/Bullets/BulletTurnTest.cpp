#include "game/Shooters/BulletTurn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {
namespace {

using engine::Quaternion;
using engine::Vector3;

// The turn every tracing bullet makes each frame has a fast path for bullets turned about the
// playfield's normal alone. It must head where the exact turn heads (the fraction t of the signed
// angle to the target, in double precision), to well within what the general construction manages
// (its arc cosine loses about 0.02 degrees near no turn), and give a rotation of the same form.
TEST(BulletTurn, TurningAboutThePlayfieldNormalHeadsWhereTheExactTurnHeads)
{
    const float headings[] = {0.0f, 10.0f, 89.0f, 90.0f, 135.0f, 179.9f, 180.0f, -45.0f, -170.0f};
    const float targets[] = {0.0f, 0.5f, 30.0f, 90.0f, 179.0f, 180.0f, -90.0f, -179.5f};
    const float fractions[] = {0.0f, 0.05f, 0.5f, 1.0f};
    const float distances[] = {0.01f, 3.0f, 400.0f};
    for (const float heading : headings) {
        for (const float offset : targets) {
            for (const float t : fractions) {
                for (const float distance : distances) {
                    const Quaternion rotation = Quaternion::AngleAxis(heading, Vector3::Forward());
                    const Vector3 up = rotation * Vector3::Up();
                    const double at = (static_cast<double>(heading) + offset) * M_PI / 180.0;
                    const Vector3 toTarget(static_cast<float>(-std::sin(at) * distance),
                                           static_cast<float>(std::cos(at) * distance), 0.0f);
                    const Quaternion fast = TurnUpToward(rotation, up, toTarget, distance, t);
                    const double turned = (static_cast<double>(heading) + static_cast<double>(t) * offset) * M_PI / 180.0;
                    const Vector3 fastUp = fast * Vector3::Up();
                    SCOPED_TRACE(testing::Message() << "heading " << heading << ", target at +" << offset << ", t " << t
                                                    << ", distance " << distance);
                    EXPECT_NEAR(fastUp.x, -std::sin(turned), 2e-6);
                    EXPECT_NEAR(fastUp.y, std::cos(turned), 2e-6);
                    EXPECT_EQ(fast.x, 0.0f);
                    EXPECT_EQ(fast.y, 0.0f);
                    EXPECT_GE(fast.w, 0.0f);
                    EXPECT_NEAR(fast.z * fast.z + fast.w * fast.w, 1.0f, 1e-6f);
                }
            }
        }
    }
}

// A half turn has no side of its own: like the general turn, it goes about +z.
TEST(BulletTurn, AnExactlyOppositeTargetTurnsAboutPlusZ)
{
    const Quaternion rotation = Quaternion::Identity();
    const Quaternion turned = TurnUpToward(rotation, Vector3::Up(), Vector3(0.0f, -5.0f, 0.0f), 5.0f, 0.5f);
    const Vector3 up = turned * Vector3::Up();
    EXPECT_NEAR(up.x, -1.0f, 1e-6f);
    EXPECT_NEAR(up.y, 0.0f, 1e-6f);
}

// A long-lived tracer composes its rotation frame after frame; it must stay a unit rotation.
TEST(BulletTurn, ThousandsOfSmallTurnsKeepTheRotationOfUnitLength)
{
    Quaternion rotation = Quaternion::AngleAxis(33.0f, Vector3::Forward());
    for (int frame = 0; frame < 20000; ++frame) {
        const float at = static_cast<float>(frame) * 0.37f;
        const Vector3 toTarget(std::cos(at) * 7.0f, std::sin(at) * 7.0f, 0.0f);
        rotation = TurnUpToward(rotation, rotation * Vector3::Up(), toTarget, 7.0f, 0.03f);
    }
    EXPECT_NEAR(rotation.z * rotation.z + rotation.w * rotation.w, 1.0f, 1e-6f);
}

// Rotations with a tilt out of the playfield, and targets off it, keep the general construction.
TEST(BulletTurn, TiltedBulletsAndTargetsOffThePlayfieldTakeTheGeneralTurn)
{
    const Quaternion flipped = Quaternion::AngleAxis(180.0f, Vector3::Up()); // up axis unchanged
    const Vector3 toTarget(4.0f, 4.0f, 0.0f);
    const float length = toTarget.Magnitude();
    const Quaternion expected =
        Quaternion::FromToRotation(Vector3::Up(), SlerpDirection(Vector3::Up(), toTarget, length, 0.25f));
    const Vector3 got = TurnUpToward(flipped, Vector3::Up(), toTarget, length, 0.25f) * Vector3::Up();
    const Vector3 want = expected * Vector3::Up();
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);

    const Vector3 lifted(1.0f, 2.0f, 3.0f);
    const Quaternion general = Quaternion::FromToRotation(
        Vector3::Up(), SlerpDirection(Vector3::Up(), lifted, lifted.Magnitude(), 0.5f));
    const Quaternion turned = TurnUpToward(Quaternion::Identity(), Vector3::Up(), lifted, lifted.Magnitude(), 0.5f);
    EXPECT_EQ(turned.x, general.x);
    EXPECT_EQ(turned.y, general.y);
    EXPECT_EQ(turned.z, general.z);
    EXPECT_EQ(turned.w, general.w);
}

// The motion batch turns tracing bullets eight at a time and must give each the bits TraceTurn gives
// it: a turned lane its new rotation, a lane that keeps its heading its own rotation, and a lane
// TraceTurn takes down another path (target on the bullet or very far, a near half turn) flagged.
TEST(BulletTurn, TheBatchTurnsEachLaneAsTraceTurnDoes)
{
    struct Lane {
        Quaternion rotation;
        Vector3 toTarget;
        float rate;
    };
    std::vector<Lane> lanes;
    const auto aim = [](float degrees) { return Quaternion::AngleAxis(degrees, Vector3::Forward()); };
    // Edge cases first: on the target, at the path's distance limits, dead ahead and dead behind,
    // a full turn in one frame, no rate.
    for (const float distance : {0.0f, 1e-6f, 2e-6f, 1e-5f, 2e-5f, 1e9f, 2e9f}) lanes.push_back({aim(30.0f), {0.0f, distance, 0.0f}, 0.5f});
    lanes.push_back({Quaternion::Identity(), {0.0f, 5.0f, 0.0f}, 0.5f});
    lanes.push_back({Quaternion::Identity(), {0.0f, -5.0f, 0.0f}, 0.5f});
    lanes.push_back({Quaternion::Identity(), {1e-7f, -5.0f, 0.0f}, 100.0f});
    lanes.push_back({aim(-170.0f), {3.0f, 4.0f, 0.0f}, 100.0f});
    lanes.push_back({aim(45.0f), {3.0f, 4.0f, 0.0f}, 0.0f});
    std::mt19937 random(11);
    std::uniform_real_distribution<float> degrees(-180.0f, 180.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int k = 0; k < 20000; ++k) {
        const float length = std::pow(10.0f, unit(random) * 8.0f - 4.0f);
        const float at = degrees(random) * Mathf::Deg2Rad;
        lanes.push_back({aim(degrees(random)), {std::cos(at) * length, std::sin(at) * length, 0.0f}, unit(random) * 3.0f});
    }
    const auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
    int turned = 0;
    int others = 0;
    for (std::size_t first = 0; first < lanes.size(); first += PlanarTraceLanes::kSize) {
        const std::size_t count = std::min(PlanarTraceLanes::kSize, lanes.size() - first);
        PlanarTraceLanes batch {};
        for (std::size_t k = 0; k < count; ++k) {
            const Lane& lane = lanes[first + k];
            const Vector3 up = lane.rotation * Vector3::Up();
            batch.z[k] = lane.rotation.z;
            batch.w[k] = lane.rotation.w;
            batch.upX[k] = up.x;
            batch.upY[k] = up.y;
            batch.toX[k] = lane.toTarget.x;
            batch.toY[k] = lane.toTarget.y;
            batch.rate[k] = lane.rate;
        }
        const PlanarTraceResult result = TurnPlanarTraces(batch, count);
        EXPECT_EQ(result.turned & result.others, 0u);
        EXPECT_EQ((result.turned | result.others) >> count, 0u);
        for (std::size_t k = 0; k < count; ++k) {
            const Lane& lane = lanes[first + k];
            Quaternion want = lane.rotation;
            TraceTurn(want, lane.rotation * Vector3::Up(), lane.toTarget, lane.rate);
            SCOPED_TRACE(testing::Message() << "lane " << first + k << ": to " << lane.toTarget.x << ", "
                                            << lane.toTarget.y << " rate " << lane.rate);
            if ((result.others >> k) & 1u) {
                ++others;
                continue;
            }
            const bool isTurned = ((result.turned >> k) & 1u) != 0;
            turned += isTurned ? 1 : 0;
            const Quaternion got = isTurned ? Quaternion {0.0f, 0.0f, batch.z[k], batch.w[k]} : lane.rotation;
            ASSERT_EQ(bits(got.x), bits(want.x));
            ASSERT_EQ(bits(got.y), bits(want.y));
            ASSERT_EQ(bits(got.z), bits(want.z));
            ASSERT_EQ(bits(got.w), bits(want.w));
        }
    }
    // Both kinds of lane were met, and the flagged ones are only the few edge cases.
    EXPECT_GT(turned, 19000);
    EXPECT_GE(others, 4);
    EXPECT_LT(others, 40);
}

} // namespace
} // namespace game
