// Hierarchy and space conversions.

#include "tests/engine/core/CoreTestKit.h"

namespace core_test {
namespace {

// Compares each component within 1e-4, since turns computed in floats rarely land on exact values.
// A failure is reported at the lines in this helper, so the text passed as what is the way to tell
// which call failed.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

using TransformSuite = CoreTest;

TEST_F(TransformSuite, WorldValuesComposeThroughTheParents)
{
    GameObject* parent = GameObject::Create("Parent");
    Transform& p = parent->transform();
    p.SetPosition({10, 0, 0});
    p.SetEulerAngles({0, 0, 90});
    p.SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("Child", &p);
    Transform& c = child->transform();
    c.SetLocalPosition({1, 0, 0});

    // The local point (1,0,0) is scaled by 2 to (2,0,0), turned a quarter about z to (0,2,0), then
    // moved by the parent's (10,0,0), which gives (10,2,0).
    ExpectNear(c.Position(), {10, 2, 0}, "rotated by 90 about z and scaled by 2");
    ExpectNear(c.Up(), {-1, 0, 0}, "up turns counterclockwise");
    ExpectNear(c.LossyScale(), {2, 2, 2}, "lossy scale");
    // The inverse undoes those steps in reverse order: subtract the position to get (0,2,0), turn
    // back to (2,0,0), halve to (1,0,0).
    ExpectNear(p.InverseTransformPoint(c.Position()), {1, 0, 0}, "inverse point");
    ExpectNear(p.TransformDirection({1, 0, 0}), {0, 1, 0}, "direction ignores scale");
    ExpectNear(p.TransformVector({1, 0, 0}), {0, 2, 0}, "vector keeps scale");
    ExpectNear(p.InverseTransformDirection({0, 1, 0}), {1, 0, 0}, "inverse direction");

    // Setting a world position stores a local one: (10,4,0) less the parent's position is (0,4,0),
    // turned back (4,0,0), and divided by the scale (2,0,0).
    c.SetPosition({10, 4, 0});
    ExpectNear(c.LocalPosition(), {2, 0, 0}, "world position set through the parent");
    // With the parent at 90 about z, a world rotation of identity needs -90 locally, which is read
    // back as 270.
    c.SetRotation(Quaternion::Identity());
    ExpectNear(c.LocalEulerAngles(), {0, 0, 270}, "local rotation undoes the parent's");
}

TEST_F(TransformSuite, RotateAndTranslateAlongOwnAxes)
{
    Transform& t = GameObject::Create("Ship")->transform();
    t.Rotate({0, 0, 90});
    t.Translate(Vector3::Up()); // own up is world -x now
    ExpectNear(t.Position(), {-1, 0, 0}, "translate along own up");
    t.Translate(Vector3::Up(), Space::World);
    ExpectNear(t.Position(), {-1, 1, 0}, "translate in world space");
    t.Rotate(Vector3::Forward(), 90.0f);
    ExpectNear(t.Up(), {0, -1, 0}, "two quarter turns");

    // Self and world rotations differ once the object is tilted.
    Transform& a = GameObject::Create("A")->transform();
    Transform& b = GameObject::Create("B")->transform();
    a.SetEulerAngles({90, 0, 0});
    b.SetEulerAngles({90, 0, 0});
    // A turn in Self space is multiplied on the right of the current rotation and one in World
    // space on the left. The order shows in Forward: a turn about z applied first leaves Forward
    // alone, while one applied after the tilt swings it round.
    a.Rotate({0, 0, 90}, Space::Self);
    b.Rotate({0, 0, 90}, Space::World);
    ExpectNear(a.Forward(), (Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 0, 90)) * Vector3::Forward(), "self");
    ExpectNear(b.Forward(), (Quaternion::Euler(0, 0, 90) * Quaternion::Euler(90, 0, 0)) * Vector3::Forward(), "world");

    Transform& look = GameObject::Create("Look")->transform();
    look.SetPosition({1, 1, 0});
    look.LookAt({1, 1, 5});
    ExpectNear(look.Forward(), {0, 0, 1}, "look at");
    look.SetUp({1, 0, 0});
    ExpectNear(look.Up(), {1, 0, 0}, "set up");
    look.LookAt(look.Position()); // nothing to look at: unchanged
    ExpectNear(look.Up(), {1, 0, 0}, "look at self");
}

TEST_F(TransformSuite, ReparentingKeepsWorldValuesOrLocalValues)
{
    Transform& holder = GameObject::Create("Holder")->transform();
    holder.SetPosition({5, 5, 0});
    holder.SetEulerAngles({0, 0, 90});
    Transform& item = GameObject::Create("Item")->transform();
    item.SetPosition({6, 5, 0});

    // By default the world position is kept and the local one recomputed. The offset from the
    // holder is (1,0,0), and undoing the holder's quarter turn makes it (0,-1,0). The item also
    // stops being a scene root, so the count falls from 2 to 1.
    ASSERT_TRUE(item.SetParent(&holder));
    ExpectNear(item.Position(), {6, 5, 0}, "world position stays");
    ExpectNear(item.LocalPosition(), {0, -1, 0}, "in the holder's turned frame");
    EXPECT_EQ(holder.ChildCount(), 1);
    EXPECT_EQ(holder.GetChild(0), &item);
    // An index past the last child gives null.
    EXPECT_EQ(holder.GetChild(1), nullptr);
    EXPECT_EQ(world.ActiveScene().RootCount(), 1u);

    // Passing false keeps the local numbers instead, so the item jumps from (6,5,0) to (0,-1,0)
    // now that no parent transforms them.
    ASSERT_TRUE(item.SetParent(nullptr, false));
    ExpectNear(item.Position(), {0, -1, 0}, "local values kept");
    EXPECT_EQ(world.ActiveScene().RootCount(), 2u);

    LogCapture capture;
    // The item goes back under the holder so that the next call would close a loop. A refused call
    // returns false, logs an error with the object's name and leaves the parent as it was.
    item.SetParent(&holder);
    EXPECT_FALSE(holder.SetParent(&item)) << "a cycle is refused";
    EXPECT_FALSE(holder.SetParent(&holder));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Holder"));
    EXPECT_EQ(holder.Parent(), nullptr);
    GameObject* proto = GameObject::CreatePrototype("Proto");
    EXPECT_FALSE(item.SetParent(&proto->transform())) << "scene objects never join a template";
    GameObject::DestroyPrototype(proto);
}

TEST_F(TransformSuite, FindsChildrenByPathAndOrdersSiblings)
{
    Transform& root = GameObject::Create("Root")->transform();
    Transform& a = GameObject::Create("A", &root)->transform();
    Transform& b = GameObject::Create("B", &root)->transform();
    Transform& deep = GameObject::Create("Deep", &a)->transform();
    EXPECT_EQ(root.Find("A/Deep"), &deep);
    EXPECT_EQ(root.Find("B"), &b);
    EXPECT_EQ(root.Find("Deep"), nullptr) << "only direct children by plain name";
    EXPECT_EQ(root.Find("A/Nope"), nullptr);
    EXPECT_EQ(root.Find(""), nullptr);
    EXPECT_TRUE(deep.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(deep));
    EXPECT_EQ(&deep.Root(), &root);

    EXPECT_EQ(b.GetSiblingIndex(), 1);
    b.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    // An index below the range is clamped to 0, so A moves back in front of B.
    a.SetSiblingIndex(-5);
    EXPECT_EQ(a.GetSiblingIndex(), 0);

    // Scene roots are ordered like siblings. Root has index 0 and Other 1, and moving Other to the
    // front pushes Root to 1.
    Transform& other = GameObject::Create("Other")->transform();
    EXPECT_EQ(other.GetSiblingIndex(), 1);
    other.SetAsFirstSibling();
    EXPECT_EQ(world.ActiveScene().RootObjects().front(), &other.gameObject());
    EXPECT_EQ(root.GetSiblingIndex(), 1);
}

} // namespace
} // namespace core_test
