/*
 * Covers the vector types by small worked cases: angles, lengths, projection, stepping towards a
 * target and conversion between the plane and space. Exact comparison is used where the result
 * must hit a value precisely, and ExpectNear where rounding is allowed.
 */
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

TEST(Vector, AnglesInThePlane)
{
    struct Case {
        Vector2 from, to;
        float unsignedDeg, signedDeg;
    };
    // The signed angle has the size of the unsigned one and adds the direction of turn; the half
    // turn, which has none, reads +180.
    const Case cases[] = {
        {{1, 0}, {0, 1}, 90.0f, 90.0f}, // counterclockwise is positive
        {{0, 1}, {1, 0}, 90.0f, -90.0f},
        {{1, 0}, {-1, 0}, 180.0f, 180.0f},
        {{1, 1}, {2, 2}, 0.0f, 0.0f},
        {{0, 0}, {1, 0}, 0.0f, 0.0f}, // no direction: 0, not NaN
        {{1, 0}, {1, -1}, 45.0f, -45.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.unsignedDeg, 1e-3f);
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedDeg, 1e-3f);
    }
    // The cosine is 1 / sqrt(3), which is 54.7356 degrees.
    EXPECT_NEAR(Vector3::Angle({0, 1, 0}, {1, 1, 1}), 54.7356f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle({1, 0, 0}, {0, 1, 0}, {0, 0, 1}), 90.0f, 1e-3f);
    // Turning the axis round flips the sign, as the same turn is then seen from the other side.
    EXPECT_NEAR(Vector3::SignedAngle({1, 0, 0}, {0, 1, 0}, {0, 0, -1}), -90.0f, 1e-3f);
}

TEST(Vector, LengthsAndDirections)
{
    EXPECT_EQ(Vector3(3, 4, 0).Magnitude(), 5.0f);
    ExpectNear(Vector3(0, 0, 10).Normalized(), {0, 0, 1});
    // Too short to have a direction: exactly zero comes back, not a blown-up rounding error.
    EXPECT_EQ(Vector3(1e-7f, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector2(0, 0).Normalized(), Vector2::Zero());
    ExpectNear(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    // The length of the second vector drops out: the dot product 8 over its squared length 4 gives
    // 2, and 2 * (0, 2, 0) is (0, 4, 0).
    ExpectNear(Vector3::Project({3, 4, 5}, {0, 2, 0}), {0, 4, 0});
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::Zero()), Vector3::Zero());
    ExpectNear(Vector3::ClampMagnitude({0, 10, 0}, 2.0f), {0, 2, 0});
    EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2.0f), Vector3(0, 1, 0));
}

TEST(Vector, MoveTowardsStopsExactlyOnTarget)
{
    const Vector3 target {10, 0, 0};
    Vector3 p {0, 0, 0};
    // Goes through 3, 6 and 9; the last step has only 1 left and must land on 10 without passing
    // it.
    for (int i = 0; i < 4; ++i) p = Vector3::MoveTowards(p, target, 3.0f);
    EXPECT_EQ(p, target);
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, target, 3.0f), {3, 0, 0});
    // The distance is 0, so there is no direction to divide out.
    EXPECT_EQ(Vector2::MoveTowards({1, 1}, {1, 1}, 5.0f), Vector2(1, 1));
}

TEST(Vector, PlaneAndSpaceConvert)
{
    const Vector3 lifted = Vector2 {1.5f, -2.0f};
    EXPECT_EQ(lifted, Vector3(1.5f, -2.0f, 0.0f));
    EXPECT_EQ(Vector3(1, 2, 3).XY(), Vector2(1, 2));
    // The Vector2 counts as having z = 0, so z stays 3.
    EXPECT_EQ(Vector3(1, 2, 3) + Vector2(1, 1), Vector3(2, 3, 3));
    EXPECT_EQ(2.0f * Vector3(1, 2, 3) - Vector3(1, 1, 1) / 1.0f, Vector3(1, 3, 5));
    EXPECT_EQ(-Vector2(1, -2), Vector2(-1, 2));
}

} // namespace
} // namespace engine
