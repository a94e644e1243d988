/*
 * Fixes the conventions of Quaternion: which way positive angles turn, the order of the Euler
 * axes, and how rotations are built, read back, blended and inverted. Expected values come from
 * tables, or from building the same rotation in two ways. Vectors are compared by component and
 * rotations by the angle between them, through the two helpers at the top.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Compares by angle in degrees, not by component, since q and -q are the same rotation and either
// sign is a correct result. The components are printed only to explain a failure.
void ExpectSameRotation(Quaternion a, Quaternion b, float tolDeg = 1e-3f)
{
    EXPECT_LT(Quaternion::Angle(a, b), tolDeg) << "(" << a.x << "," << a.y << "," << a.z << "," << a.w << ") vs ("
                                               << b.x << "," << b.y << "," << b.z << "," << b.w << ")";
}

TEST(Quaternion, EulerRotatesUnitAxes)
{
    struct Case {
        Vector3 euler, axis, expected;
    };
    // For example, euler (90, 0, 90) on right: z turns right into up, then x turns up into
    // forward, giving (0, 0, 1). With x first, right would stay put and then end as up.
    const Case cases[] = {
        // Positive z turns counterclockwise as the camera sees it: up goes to -x.
        {{0, 0, 90}, Vector3::Up(), {-1, 0, 0}},
        {{0, 0, 90}, Vector3::Right(), {0, 1, 0}},
        {{0, 0, -90}, Vector3::Up(), {1, 0, 0}},
        {{0, 0, 180}, Vector3::Up(), {0, -1, 0}},
        {{90, 0, 0}, Vector3::Up(), {0, 0, 1}},
        {{90, 0, 0}, Vector3::Forward(), {0, -1, 0}},
        {{0, 90, 0}, Vector3::Forward(), {1, 0, 0}},
        {{0, 90, 0}, Vector3::Right(), {0, 0, -1}},
        // Order: z first, then x, then y.
        {{90, 0, 90}, Vector3::Right(), {0, 0, 1}},
        {{0, 90, 90}, Vector3::Right(), {0, 1, 0}},
        {{90, 90, 0}, Vector3::Up(), {1, 0, 0}},
        {{0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Quaternion::Euler(c.euler) * c.axis, c.expected);
    }
}

TEST(Quaternion, EulerIsZThenXThenY)
{
    // A product applies its rightmost factor first, so z stands last here.
    const Quaternion composed = Quaternion::Euler(0, 40, 0) * Quaternion::Euler(25, 0, 0) * Quaternion::Euler(0, 0, 70);
    ExpectSameRotation(Quaternion::Euler(25, 40, 70), composed);
    ExpectSameRotation(Quaternion::AngleAxis(70, Vector3::Forward()), Quaternion::Euler(0, 0, 70));
}

TEST(Quaternion, EulerAnglesRoundTrip)
{
    struct Case {
        Vector3 in, out;
    };
    // Angles are read back in [0, 360), so -30 returns as 330 and 450 as 90. At the lock y and z
    // turn about the same line: with x at 90 only y - z counts, 30 - 20 = 10, and with x at -90
    // only y + z, 30 + 20 = 50.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-30, 45, -60}, {330, 45, 300}},
        {{80, 190, 350}, {80, 190, 350}},
        {{0, 0, -90}, {0, 0, 270}},
        {{0, 0, 450}, {0, 0, 90}},
        {{-89, 10, 10}, {271, 10, 10}},
        {{89.9f, 123, 45}, {89.9f, 123, 45}},
        // Gimbal lock: the turn about the vertical goes into y, z reads 0.
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.in.x << "," << c.in.y << "," << c.in.z);
        const Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        // DeltaAngle keeps a result such as 359.9999 close to an expected 0, where a plain
        // difference would be almost 360.
        EXPECT_NEAR(Mathf::DeltaAngle(e.x, c.out.x), 0.0f, 1e-3f);
        EXPECT_NEAR(Mathf::DeltaAngle(e.y, c.out.y), 0.0f, 1e-3f);
        EXPECT_NEAR(Mathf::DeltaAngle(e.z, c.out.z), 0.0f, 1e-3f);
        // The upper bound is strict: a full turn has to read as 0.
        for (const float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
        // The rotation must survive even where the angles differ from the input, as at the lock.
        ExpectSameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in));
    }
}

TEST(Quaternion, EulerAnglesRebuildAnyRotation)
{
    // A fixed seed makes a failure repeat with the same rotations.
    Random::State rng(7);
    for (int i = 0; i < 500; ++i) {
        const Quaternion q = Quaternion::AngleAxis(rng.Range(-360.0f, 360.0f), rng.OnUnitSphere());
        ExpectSameRotation(Quaternion::Euler(q.EulerAngles()), q, 2e-3f);
    }
    // Close to the lock on both sides.
    for (float x : {89.99f, 89.9999f, 90.0001f, 90.01f, -89.999f, 269.9999f}) {
        // Near x = 90 the terms that separate y from z almost vanish, so rounding errors weigh
        // most here. The test compares the rebuilt rotation and leaves the split between y and z
        // open.
        const Quaternion q = Quaternion::Euler(x, 123.0f, 77.0f);
        ExpectSameRotation(Quaternion::Euler(q.EulerAngles()), q, 2e-3f);
    }
}

TEST(Quaternion, LookRotationFacesForwardWithUpAsClose)
{
    struct Case {
        Vector3 forward, up;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}},
        {{1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {0, 1, 0}},
        {{1, 2, 3}, {0, 1, 0}},
        {{0, 0, 1}, {1, 0, 0}},
        {{0, 1, 0}, {0, 0, -1}},
        {{0, 1, 0}, {0, 1, 0}}, // up along forward: still faces forward
        {{0, -5, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward " << c.forward.x << "," << c.forward.y << "," << c.forward.z);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectNear(q * Vector3::Forward(), c.forward.Normalized());
        // The cross product vanishes when up is parallel or opposite to forward. Up then says
        // nothing about the roll, so only the forward direction is checked.
        const Vector3 side = Vector3::Cross(c.up, c.forward);
        if (side.SqrMagnitude() > 1e-6f) {
            // +y lies in the plane of forward and up, on up's side.
            const Vector3 y = q * Vector3::Up();
            EXPECT_NEAR(Vector3::Dot(y, side.Normalized()), 0.0f, 1e-5f);
            EXPECT_GT(Vector3::Dot(y, c.up), 0.0f);
        }
    }
    // A zero forward has no direction to face and gives the identity.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    ExpectSameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity());
}

TEST(Quaternion, FromToRotationCarriesOneDirectionOntoAnother)
{
    struct Case {
        Vector3 from, to;
    };
    const Case cases[] = {
        {{0, 1, 0}, {-1, 0, 0}},
        {{0, 1, 0}, {0, 1, 0}},
        {{0, 1, 0}, {0, -1, 0}},
        {{1, 0, 0}, {-1, 0, 0}},
        {{1, 2, 3}, {-3, 0, 1}},
        {{0, 0, 2}, {0, 0, -7}},
        // Lengths far from 1 either way, short and long enough that their
        // squared product leaves the usual range.
        {{0, 1e-4f, 0}, {3e4f, 0, 0}},
        {{2e-5f, -1e-5f, 0}, {0, 0, 5e-5f}},
        {{0, 2e9f, 0}, {-1e9f, 1e9f, 0}},
        {{3e-5f, 0, 0}, {0, 0, -2e8f}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        // Inputs are normalized because a rotation keeps lengths, while from and to may differ in
        // theirs. For opposite directions any perpendicular axis will do, so the table names no
        // expected quaternion.
        ExpectNear(q * c.from.Normalized(), c.to.Normalized());
        // The turn must be no larger than the angle between the directions; extra twist about the
        // target would pass the check above but fail this one.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 1e-3f);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // Directions too short to have one, or not numbers, give no turn.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A length of 1e-6 counts as no direction, while the table's lengths of about 2e-5 still do.
    EXPECT_EQ(Quaternion::FromToRotation({0, 1, 0}, {1e-6f, 0, 0}), Quaternion::Identity());
    EXPECT_EQ(Quaternion::FromToRotation({0, 0, 0}, {1, 0, 0}), Quaternion::Identity());
    EXPECT_EQ(Quaternion::FromToRotation({0, 1, 0}, {nan, 1, 0}), Quaternion::Identity());
}

TEST(Quaternion, SlerpAndLerpTakeTheShortWay)
{
    // These lie 20 degrees apart across 0, so halfway is 0. Averaging the numbers 10 and 350 would
    // give 180, the long way round.
    const Quaternion a = Quaternion::Euler(0, 0, 10);
    const Quaternion b = Quaternion::Euler(0, 0, 350);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Identity());
    ExpectSameRotation(
        Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 0, 90), 0.25f), Quaternion::Euler(0, 0, 22.5f));
    ExpectSameRotation(Quaternion::Slerp(a, b, 5.0f), b); // t clamped
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Identity());
    const Quaternion q = Quaternion::Euler(30, 40, 50);
    // Both ends are the same rotation with opposite signs. Blending the components as they stand
    // would cancel to zero at the middle, so one side has to be negated first.
    ExpectSameRotation(Quaternion::Slerp(q, {-q.x, -q.y, -q.z, -q.w}, 0.5f), q);
    ExpectSameRotation(Quaternion::RotateTowards(Quaternion::Identity(), Quaternion::Euler(0, 0, 90), 30.0f),
        Quaternion::Euler(0, 0, 30));
}

TEST(Quaternion, InverseAndAngle)
{
    const Quaternion q = Quaternion::Euler(12, 34, 56);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::Identity());
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3});
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 10), Quaternion::Euler(0, 0, 25)), 15.0f, 1e-3f);
    // A turn of 270 is 90 the other way, and Angle reports the smaller.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 0, 270)), 90.0f, 1e-3f);
    // The cosine of half this angle rounds to 1 in a float, so an arccosine of the dot product
    // alone would give 0.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 0, 0.01f)), 0.01f, 1e-4f);
    // Without an axis there is nothing to turn about, whatever the angle.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
}

} // namespace
} // namespace engine
