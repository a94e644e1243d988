/*
 * Checks the bullet heading helpers and the vector helpers against hand-computed values. Two angle
 * conventions meet here: an up-angle is 0 along +y and grows toward -x, while AngleToForward
 * measures from +x, so the same direction differs by 90 between them. Rotations turn about Z only
 * and carry the up axis onto the direction of flight. The tests mostly compare headings read back
 * from a rotation, with a tolerance for single precision.
 */
#include "game/Utils/BulletUtils.h"
#include "game/Utils/VectorUtils.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace game {
namespace {

// Compares each component by itself, so a failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tol = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Up-angle of the rotation's heading, for reading rotations back as the game does.
float HeadingOf(Quaternion rot) { return BulletUtils::ForwardToUpAngle(BulletUtils::GetBulletForward(rot)); }

// The size is the angle in space between the vector and +y, and the sign comes from x: positive
// for negative x, otherwise negative. So (0, 0, 1) is 90 away from up and, with x at 0, reads -90.
// Length plays no part, and the zero vector gives 0.
TEST(BulletUtils, UpAngleTable)
{
    struct Case {
        Vector3 forward;
        float angle;
        // The rows next to straight down override this. There the exact value is 180 - atan(0.001)
        // = 179.9427 degrees.
        float tol = 1e-3f;
    };
    const Case cases[] = {
        {{0, 1, 0}, 0.0f},
        {{-1, 0, 0}, 90.0f},
        {{1, 0, 0}, -90.0f},
        {{0, -1, 0}, -180.0f}, // x exactly 0 counts as the +x side
        // Single-precision arccos is coarse next to -1: close to 180 is all that is promised.
        {{-0.001f, -1, 0}, 179.9427f, 0.01f},
        {{0.001f, -1, 0}, -179.9427f, 0.01f},
        {{0, 0, 0}, 0.0f},
        {{1, 1, 1}, -54.735610f}, // angle in space, not the 45 of the XY shadow
        {{-1, 1, 0}, 45.0f},
        {{1, -1, 0}, -135.0f},
        {{0, 0, 1}, -90.0f},
        {{0, 5, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(BulletUtils::ForwardToUpAngle(c.forward), c.angle, c.tol)
            << c.forward.x << "," << c.forward.y << "," << c.forward.z;
    }
}

// GetBulletRot takes either a direction of any length or an up-angle. For (3, 4, 0) the rotated up
// axis must be the unit vector (0.6, 0.8, 0), hence the Normalized in the comparison.
TEST(BulletUtils, RotationsCarryUpOntoTheDirection)
{
    const Vector3 dirs[]
        = {{0, 1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {3, 4, 0}, {-0.2f, -7, 0}, {5, -0.01f, 0}, {-0.001f, -1, 0}};
    for (const Vector3& d : dirs) {
        SCOPED_TRACE(testing::Message() << d.x << "," << d.y);
        const Quaternion rot = BulletUtils::GetBulletRot(d);
        ExpectNear(BulletUtils::GetBulletForward(rot), d.Normalized(), 1e-4f);
        // Only a turn about Z: the forward axis stays put.
        ExpectNear(rot * Vector3::Forward(), Vector3::Forward());
    }
    // A positive angle turns up toward -x: the rotation by t carries up to (-sin t, cos t, 0).
    for (float t : {0.0f, 30.0f, 90.0f, -45.0f, 180.0f, 270.0f}) {
        const float rad = t * Mathf::Deg2Rad;
        ExpectNear(BulletUtils::GetBulletForward(BulletUtils::GetBulletRot(t)), {-std::sin(rad), std::cos(rad), 0});
    }
}

// For example up-angle 15 is ring angle 105, the direction (-0.26, 0.97), slightly left of up. The
// angles looped over stay inside -180 to 180, because straight down reads back as -180 and would
// not match 180.
TEST(BulletUtils, AngleToForwardMeasuresFromPlusX)
{
    ExpectNear(BulletUtils::AngleToForward(0.0f), {1, 0, 0});
    ExpectNear(BulletUtils::AngleToForward(90.0f), {0, 1, 0});
    ExpectNear(BulletUtils::AngleToForward(180.0f), {-1, 0, 0});
    ExpectNear(BulletUtils::AngleToForward(-90.0f), {0, -1, 0});
    // The direction with up-angle a is the ring direction a + 90.
    for (float a : {-170.0f, -90.0f, -30.0f, 0.0f, 15.0f, 90.0f, 135.0f, 179.0f})
        EXPECT_NEAR(BulletUtils::ForwardToUpAngle(BulletUtils::AngleToForward(a + 90.0f)), a, 1e-3f) << a;
}

TEST(BulletUtils, RotateToPosTurnsTheShortWayWithinTheLimit)
{
    // An origin away from zero makes sure that the direction is taken from the position to the
    // target, not from the target's coordinates alone.
    const Vector3 origin {2, -1, 0};
    // Target at up-angle a from the origin.
    const auto target = [&](float a) { return origin + BulletUtils::AngleToForward(a + 90.0f) * 4.0f; };
    const auto up = [](float a) { return BulletUtils::GetBulletForward(BulletUtils::GetBulletRot(a)); };
    struct Case {
        float current, targetAngle, limit, result;
    };
    // Each result is the current angle plus the shorter difference, cut to the limit and wrapped
    // into -180 to 180. From 0 to 90 with limit 5 gives 5, a limit of 0 keeps the heading, and a
    // limit larger than the difference lands exactly on the target.
    const Case cases[] = {
        {170.0f, -170.0f, 30.0f, -170.0f}, // +20 across 180, never -340
        {170.0f, -170.0f, 5.0f, 175.0f},
        {-170.0f, 170.0f, 30.0f, 170.0f},
        {-170.0f, 170.0f, 15.0f, 175.0f}, // -185 wraps to 175
        {0.0f, 90.0f, 5.0f, 5.0f},
        {0.0f, -90.0f, 5.0f, -5.0f},
        {10.0f, 40.0f, 0.0f, 10.0f},
        {10.0f, 12.0f, 5.0f, 12.0f},
        {0.0f, -179.0f, 180.0f, -179.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " -> " << c.targetAngle << " limit " << c.limit);
        const Quaternion rot = BulletUtils::RotateToPos(up(c.current), origin, target(c.targetAngle), c.limit);
        // Headings are compared and not quaternions, since a quaternion and its negative are the
        // same rotation.
        EXPECT_NEAR(HeadingOf(rot), c.result, 1e-3f);
        ExpectNear(rot * Vector3::Forward(), Vector3::Forward());
    }
}

// The start is heading -90 and the goal about 143.13, so the short way is -126.87, across 180. At
// 5 a call that takes 26 calls, and the rest of the 60 show that the heading stays on the goal
// once it is there.
TEST(BulletUtils, RotateToPosNeverTurnsMoreThanTheLimitPerCall)
{
    const Vector3 goal {-3, -4, 0};
    Vector3 up {1, 0, 0};
    float previous = BulletUtils::ForwardToUpAngle(up);
    for (int frame = 0; frame < 60; ++frame) {
        const Quaternion rot = BulletUtils::RotateToPos(up, Vector3::Zero(), goal, 5.0f);
        up = BulletUtils::GetBulletForward(rot);
        const float now = BulletUtils::ForwardToUpAngle(up);
        // DeltaAngle is needed where the heading wraps: a step from -180 to 175 is 5 degrees, but
        // plain subtraction would give 355.
        EXPECT_LE(std::fabs(Mathf::DeltaAngle(previous, now)), 5.0f + 1e-3f) << frame;
        previous = now;
    }
    EXPECT_NEAR(previous, BulletUtils::ForwardToUpAngle(goal), 1e-3f);
}

TEST(BulletUtils, RotateToPosReadsTheObjectsUpAndPosition)
{
    struct Placed {
        Vector3 up, position;
        Vector3 Up() const { return up; }
        Vector3 Position() const { return position; }
    };
    const Placed placed {{1, 0, 0}, {5, 5, 0}};
    // From heading -90 (along +x) toward a target straight above the object: +90 needed, 10 allowed.
    EXPECT_NEAR(HeadingOf(BulletUtils::RotateToPos(placed, {5, 9, 0}, 10.0f)), -80.0f, 1e-3f);
    EXPECT_EQ(placed.up, Vector3(1, 0, 0));
}

// The turn from 170 to -170 is 20 degrees and within the limit of 30, so the returned rotation
// reaches the target. The caller has to apply it, as the transform keeps its old one, checked for
// exact equality.
TEST(BulletUtils, RotateToPosLeavesTheTransformAlone)
{
    World world;
    GameObject* bullet = GameObject::Create("Bullet");
    Transform& trans = bullet->transform();
    trans.SetPosition({1, 1, 0});
    const Quaternion start = BulletUtils::GetBulletRot(170.0f);
    trans.SetRotation(start);
    const Vector3 target = Vector3(1, 1, 0) + BulletUtils::AngleToForward(-170.0f + 90.0f) * 3.0f;

    const Quaternion turned = BulletUtils::RotateToPos(trans, target, 30.0f);
    EXPECT_NEAR(HeadingOf(turned), -170.0f, 1e-3f);
    EXPECT_EQ(trans.Rotation(), start);
}

// The three components are distinct and not zero, so clearing or swapping the wrong one would
// show.
TEST(VectorUtils, DropsOneComponent)
{
    const Vector3 v {1.5f, -2.0f, 3.0f};
    EXPECT_EQ(VectorUtils::SetZ0(v), Vector3(1.5f, -2.0f, 0.0f));
    EXPECT_EQ(VectorUtils::SetY0(v), Vector3(1.5f, 0.0f, 3.0f));
    EXPECT_EQ(VectorUtils::SetX0(v), Vector3(0.0f, -2.0f, 3.0f));
}

} // namespace
} // namespace game
