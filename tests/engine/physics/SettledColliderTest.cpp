// Settled circle triggers (bullets): the step reads them from their transform
// alone and reports the same pairs as for any collider; a change of shape,
// trigger flag or body makes them ordinary colliders again.

#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

class SettledCollider : public PhysicsTest {};

TEST_F(SettledCollider, MovesScalesAndMeetsLikeAnyTriggerUntilItsShapeOrBodyChanges)
{
    GameObject* bullet = Make("Bullet", {0, 0, 0});
    SphereCollider* circle = Circle(bullet, 0.25f, true);
    GameObject* enemy = Make("Enemy", {2, 0, 0}, Body::Kinematic);
    Circle(enemy, 0.5f);
    ASSERT_TRUE(circle->Settle());
    EXPECT_TRUE(circle->IsSettled());

    Step();
    EXPECT_FALSE(J().Has("Bullet.Stay Enemy"));
    // Moved by its transform alone, as the bullet motion writes it.
    bullet->transform().SetPosition({1.5f, 0, 0});
    J().Clear();
    Step();
    EXPECT_TRUE(J().Has("Bullet.Enter Enemy"));
    EXPECT_TRUE(J().Has("Enemy.Stay Bullet"));
    // Out of reach, then back in through its scale: 0.25 x 4 reaches from x = 0.
    bullet->transform().SetPosition({0.6f, 0, 0});
    J().Clear();
    Step();
    EXPECT_TRUE(J().Has("Bullet.Exit Enemy"));
    bullet->transform().SetLocalScale({4, 4, 1});
    J().Clear();
    Step();
    EXPECT_TRUE(J().Has("Bullet.Enter Enemy"));
    EXPECT_TRUE(circle->IsSettled());

    // A new radius is read from the collider again.
    EXPECT_TRUE(circle->SetRadius(0.1f));
    EXPECT_FALSE(circle->IsSettled());
    J().Clear();
    Step();
    EXPECT_TRUE(J().Has("Bullet.Exit Enemy")) << "0.1 x 4 no longer reaches";
}

TEST_F(SettledCollider, OnlyABodilessCentredCircleTriggerSettlesAndChangesUnsettleIt)
{
    GameObject* solid = Make("Solid", {0, 0, 0});
    EXPECT_FALSE(Circle(solid, 0.5f, false)->Settle()) << "not a trigger";
    GameObject* moved = Make("Moved", {0, 0, 0}, Body::Kinematic);
    EXPECT_FALSE(Circle(moved, 0.5f, true)->Settle()) << "has a body";
    GameObject* offset = Make("Offset", {0, 0, 0});
    SphereCollider* off = Circle(offset, 0.5f, true);
    ASSERT_TRUE(off->SetCenter({0.5f, 0, 0}));
    EXPECT_FALSE(off->Settle()) << "not at the centre";

    GameObject* bullet = Make("Bullet", {5, 0, 0});
    SphereCollider* circle = Circle(bullet, 0.25f, true);
    ASSERT_TRUE(circle->Settle());
    circle->SetIsTrigger(false);
    EXPECT_FALSE(circle->IsSettled());
    circle->SetIsTrigger(true);
    ASSERT_TRUE(circle->Settle());
    bullet->AddComponent<Rigidbody>()->SetIsKinematic(true);
    EXPECT_FALSE(circle->IsSettled());
    circle->SetEnabled(false);
    EXPECT_FALSE(circle->Settle()) << "out of the simulation";
}

} // namespace
} // namespace physics_test
