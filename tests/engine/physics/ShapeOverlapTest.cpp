// Shape pairs through the whole step: which placements touch. Most "apart"
// cases have overlapping bounding boxes, so only the exact test can get them
// right; each case runs both ways round.

#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

// Describes one collider and where it sits. Build reads only the dimensions its kind needs: radius
// for a circle, size for a box, and radius, height and direction for a capsule. Position, turn,
// scale and center apply to all three kinds.
struct ShapePlan {
    ColliderShape kind = ColliderShape::Sphere;
    Vector3 position;
    // In degrees, about z.
    float turnZ = 0.0f;
    Vector3 scale = Vector3::One();
    float radius = 0.5f;
    Vector2 size {1.0f, 1.0f};
    // Tip to tip, caps included: height 2 with radius 0.25 leaves a segment from y = -0.75 to
    // 0.75.
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::Y;
    Vector3 center;
};

struct OverlapCase {
    const char* name;
    ShapePlan a;
    ShapePlan b;
    bool touching;
};

ShapePlan CircleAt(float x, float y, float r = 0.5f)
{
    ShapePlan s;
    s.position = {x, y, 0};
    s.radius = r;
    return s;
}
ShapePlan BoxAt(float x, float y, float turn = 0.0f, Vector2 size = {1, 1})
{
    ShapePlan s;
    s.kind = ColliderShape::Box;
    s.position = {x, y, 0};
    s.turnZ = turn;
    s.size = size;
    return s;
}
ShapePlan CapsuleAt(float x, float y, float r, float h, CapsuleDirection d = CapsuleDirection::Y, float turn = 0.0f)
{
    ShapePlan s;
    s.kind = ColliderShape::Capsule;
    s.position = {x, y, 0};
    s.turnZ = turn;
    s.radius = r;
    s.height = h;
    s.direction = d;
    return s;
}
// Works on its own copy, so a plan can be wrapped inside the table without changing the one passed
// in.
ShapePlan Offset(ShapePlan s, Vector3 center)
{
    s.center = center;
    return s;
}
ShapePlan Scaled(ShapePlan s, Vector3 scale)
{
    s.scale = scale;
    return s;
}

class ShapeOverlap : public PhysicsTest {
protected:
    // The trigger gets a kinematic body because a pair without any body reports nothing; the other
    // collider stays static. A new ColliderShape needs its own case in the switch, since c starts
    // null and is used right after it.
    GameObject* Build(const std::string& name, const ShapePlan& s, bool asTrigger)
    {
        GameObject* go = Make(name, s.position, asTrigger ? Body::Kinematic : Body::None);
        go->transform().SetRotation(Quaternion::Euler(0, 0, s.turnZ));
        go->transform().SetLocalScale(s.scale);
        Collider* c = nullptr;
        switch (s.kind) {
        case ColliderShape::Sphere: c = Circle(go, s.radius, asTrigger); break;
        case ColliderShape::Box: c = Box(go, s.size, asTrigger); break;
        case ColliderShape::Capsule: c = Capsule(go, s.radius, s.height, s.direction, asTrigger); break;
        }
        c->SetCenter(s.center);
        return go;
    }

    // Runs one pair through the real step and reads the answer from the journal. The names are
    // fixed, so the trigger is A whichever plan is passed first, and the line to look for does not
    // change.
    bool Touches(const ShapePlan& trigger, const ShapePlan& other)
    {
        J().Clear();
        GameObject* a = Build("A", trigger, true);
        GameObject* b = Build("B", other, false);
        Step();
        const bool touched = J().Has("A.Enter B");
        Destroy(a);
        Destroy(b);
        // Destroyed objects go at the end of a frame, so this step takes them away before the next
        // pair is built under the same names. Whatever it logs is dropped by the Clear at the next
        // call.
        Step();
        return touched;
    }
};

TEST_F(ShapeOverlap, PairsTouchOrNot)
{
    // Distances sit close to the limit on purpose. Circles at exactly 1.0 touch, since the limit
    // is inclusive; at (0.72, 0.72) they are 1.018 apart and do not. A unit box turned 45 degrees
    // reaches 0.707 along x, so a circle of 0.5 meets it at 1.1 but not at 1.21. Two boxes turned
    // 30 degrees and 1.3 apart along x are 1.3 * cos 30 = 1.126 apart along their own axis, more
    // than the 1.0 they span together. A circle scaled by 2 has radius 1, so it meets one of 0.5
    // at 1.4.
    const OverlapCase cases[] = {
        {"circle-circle overlapping", CircleAt(0, 0), CircleAt(0.9f, 0), true},
        {"circle-circle just touching", CircleAt(0, 0), CircleAt(1.0f, 0), true},
        {"circle-circle apart", CircleAt(0, 0), CircleAt(1.01f, 0), false},
        {"circle-circle apart on a diagonal", CircleAt(0, 0), CircleAt(0.72f, 0.72f), false},
        {"circle-box side", CircleAt(0, 0), BoxAt(0.99f, 0), true},
        {"circle-box near corner", CircleAt(0, 0), BoxAt(0.8f, 0.8f), true},
        {"circle-box past corner", CircleAt(0, 0), BoxAt(0.9f, 0.9f), false},
        {"circle-box turned, corner in", CircleAt(0, 0), BoxAt(1.1f, 0, 45), true},
        {"circle-box turned, face away", CircleAt(0, 0), BoxAt(0.9f, 0.9f, 45), false},
        {"circle deep inside a box", CircleAt(0.5f, 0.5f, 0.1f), BoxAt(0, 0, 0, {4, 4}), true},
        {"box-box corners", BoxAt(0, 0), BoxAt(0.99f, 0.99f), true},
        {"box-box turned corner in", BoxAt(0, 0), BoxAt(1.2f, 0, 45), true},
        {"box-box turned face away", BoxAt(0, 0), BoxAt(0.95f, 0.95f, 45), false},
        {"box-box both turned", BoxAt(0, 0, 30), BoxAt(1.3f, 0, 30), false},
        {"capsule-circle beside the segment", CapsuleAt(0, 0, 0.25f, 2), CircleAt(0.45f, 0.7f, 0.25f), true},
        {"capsule-circle at the cap", CapsuleAt(0, 0, 0.25f, 2), CircleAt(0.35f, 1.1f, 0.25f), true},
        {"capsule-circle past the cap", CapsuleAt(0, 0, 0.25f, 2), CircleAt(0.4f, 1.1f, 0.25f), false},
        {"capsule along x turned upright, above", CapsuleAt(0, 0, 0.25f, 2, CapsuleDirection::X, 90),
         CircleAt(0, 0.9f, 0.25f), true},
        {"capsule along x turned upright, beside", CapsuleAt(0, 0, 0.25f, 2, CapsuleDirection::X, 90),
         CircleAt(0.9f, 0, 0.25f), false},
        {"capsule along z is a circle", CapsuleAt(0, 0, 0.25f, 2, CapsuleDirection::Z), CircleAt(0, 0.9f, 0.25f), false},
        {"capsule-box near", CapsuleAt(0, 0, 0.25f, 2), BoxAt(0.7f, 0.9f), true},
        {"capsule-box apart", CapsuleAt(0, 0, 0.25f, 2), BoxAt(0.8f, 0.9f), false},
        {"capsule-box crossing", CapsuleAt(0, 0, 0.1f, 6, CapsuleDirection::X), BoxAt(0, 0, 0, {0.2f, 0.2f}), true},
        {"capsule-capsule side by side", CapsuleAt(0, 0, 0.25f, 2), CapsuleAt(0.49f, 0.5f, 0.25f, 2), true},
        {"capsule-capsule apart", CapsuleAt(0, 0, 0.25f, 2), CapsuleAt(0.51f, 0.5f, 0.25f, 2), false},
        {"capsule-capsule crossed", CapsuleAt(0, 0, 0.1f, 4, CapsuleDirection::X), CapsuleAt(0, 0, 0.1f, 4), true},
        {"circle centre offset", Offset(CircleAt(0, 0), {1, 0, 0}), CircleAt(1.9f, 0), true},
        {"circle scaled up", Scaled(CircleAt(0, 0), {2, 2, 1}), CircleAt(1.4f, 0), true},
        {"box scaled along x", Scaled(BoxAt(0, 0), {2, 1, 1}), CircleAt(1.2f, 0, 0.25f), true},
        {"box scaled along x, above", Scaled(BoxAt(0, 0), {2, 1, 1}), CircleAt(0, 0.8f, 0.25f), false},
    };
    for (const OverlapCase& c : cases) {
        // Swapping the roles also swaps which shape carries the body and which is built first, so
        // the answer must not depend on either.
        EXPECT_EQ(Touches(c.a, c.b), c.touching) << c.name << " (a as the trigger)";
        EXPECT_EQ(Touches(c.b, c.a), c.touching) << c.name << " (b as the trigger)";
    }
}

// A quarter turn swaps the extents: the 4 by 1 wall at (2, 1) becomes 1 wide and 4 tall, giving x
// from 1.5 to 2.5 and y from -1 to 3. No step runs before Bounds is read, so it has to follow the
// transform without one.
TEST_F(ShapeOverlap, BoundsFollowTheWorldShape)
{
    GameObject* go = Make("Wall", {2, 1, 0});
    go->transform().SetRotation(Quaternion::Euler(0, 0, 90));
    BoxCollider* box = Box(go, {4, 1});
    const Aabb b = box->Bounds();
    EXPECT_NEAR(b.min.x, 1.5f, 1e-4f);
    EXPECT_NEAR(b.max.x, 2.5f, 1e-4f);
    EXPECT_NEAR(b.min.y, -1.0f, 1e-4f);
    EXPECT_NEAR(b.max.y, 3.0f, 1e-4f);
}

} // namespace
} // namespace physics_test
