#include "game/Shooters/BulletTurn.h"

#include <gtest/gtest.h>

#include <cmath>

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

} // namespace
} // namespace game
