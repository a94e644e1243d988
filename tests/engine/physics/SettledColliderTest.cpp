// Settled circle triggers (bullets): the physics keeps their circles in its own
// list, which their transforms (or an owner that moves them itself) keep up to
// date, and reports the same pairs and query results as for any collider; a
// change of shape, trigger flag or body makes them ordinary colliders again.

#include <cstdint>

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

TEST_F(SettledCollider, FollowsAParentsMovesAndTheOwnersOwnWrites)
{
    GameObject* carrier = Make("Carrier", {0, 0, 0}, Body::None, false);
    GameObject* bullet = Make("Bullet", {0, 0, 0});
    SphereCollider* circle = Circle(bullet, 0.25f, true);
    GameObject* enemy = Make("Enemy", {3, 0, 0}, Body::Kinematic);
    Circle(enemy, 0.5f);
    ASSERT_TRUE(circle->Settle());

    // The owner writes the circle itself, with the transform left unwatched.
    const Collider::SettledTicket ticket = circle->Ticket();
    ASSERT_GE(ticket.slot, 0);
    const Vector3 near[] = {{2.5f, 0, 0}};
    const float radius[] = {0.25f};
    bullet->transform().SetPoseUnwatched(near[0], Quaternion::Identity());
    Collider::PlaceSettled({&ticket, 1}, near, radius);
    Step();
    EXPECT_TRUE(J().Has("Bullet.Enter Enemy"));

    // Carried by a parent: the parent's moves, which no watch tells, count.
    bullet->transform().SetParent(&carrier->transform());
    bullet->transform().SetLocalPosition({0, 0, 0});
    J().Clear();
    Step();
    EXPECT_TRUE(J().Has("Bullet.Exit Enemy"));
    carrier->transform().SetPosition({2.8f, 0, 0});
    J().Clear();
    Step();
    EXPECT_TRUE(J().Has("Bullet.Enter Enemy"));
    EXPECT_TRUE(circle->IsSettled());
    // The owner's old ticket writes nothing any more: the circle is read from the transform.
    const Vector3 far[] = {{-9, 0, 0}};
    Collider::PlaceSettled({&ticket, 1}, far, radius);
    J().Clear();
    Step();
    EXPECT_TRUE(J().Has("Bullet.Stay Enemy"));
    EXPECT_FALSE(J().Has("Bullet.Exit Enemy"));
}

TEST_F(SettledCollider, AStaleTicketNeverMovesTheCircleThatTookItsSlot)
{
    GameObject* first = Make("First", {-5, 0, 0});
    SphereCollider* a = Circle(first, 0.25f, true);
    ASSERT_TRUE(a->Settle());
    const Collider::SettledTicket old = a->Ticket();
    a->SetIsTrigger(false); // unsettles: the slot is free again
    a->SetIsTrigger(true);
    GameObject* second = Make("Second", {0, 0, 0});
    SphereCollider* b = Circle(second, 0.25f, true);
    ASSERT_TRUE(b->Settle());
    ASSERT_EQ(b->Ticket().slot, old.slot) << "the freed slot is handed out again";
    GameObject* enemy = Make("Enemy", {5, 0, 0}, Body::Kinematic);
    Circle(enemy, 0.5f);

    const Vector3 onEnemy[] = {{5, 0, 0}};
    const float radius[] = {0.25f};
    Collider::PlaceSettled({&old, 1}, onEnemy, radius);
    Step();
    EXPECT_FALSE(J().Has("Second.Enter Enemy"));
    EXPECT_FALSE(J().Has("Enemy.Enter Second"));
}

TEST_F(SettledCollider, QueriesAfterAStepSeeSettledCirclesOnceEach)
{
    GameObject* early = Make("Early", {0, 0, 0});
    SphereCollider* settledBefore = Circle(early, 0.25f, true);
    ASSERT_TRUE(settledBefore->Settle());
    GameObject* late = Make("Late", {0.2f, 0, 0});
    SphereCollider* settledAfter = Circle(late, 0.25f, true);
    GameObject* turned = Make("Turned", {-0.2f, 0, 0});
    SphereCollider* unsettledAfter = Circle(turned, 0.25f, true);
    ASSERT_TRUE(unsettledAfter->Settle());
    Step();
    // After the step: one settles, one stops being a trigger circle of the list.
    ASSERT_TRUE(settledAfter->Settle());
    unsettledAfter->SetIsTrigger(false);

    std::vector<std::string> names;
    for (const Collider* c : Physics::OverlapCircle({0, 0}, 1.0f)) names.push_back(c->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string> {"Early", "Late", "Turned"}));
}

// The same scripted field twice, its bullets settled or not: the calls and the
// query answers must not tell the two apart. Bullets move, grow, ride a moving
// carrier, are switched off and on and destroyed between the steps.
std::vector<std::string> RunField(bool settle)
{
    World world;
    world.AddSystem(std::make_unique<PhysicsSystem>());
    J().Clear();
    uint32_t seed = 12345;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    const auto make = [](const std::string& name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        go->AddComponent<ContactProbe>();
        return go;
    };
    GameObject* enemy = make("Enemy", {0, 0, 0});
    enemy->AddComponent<Rigidbody>()->SetIsKinematic(true);
    enemy->AddComponent<SphereCollider>()->SetRadius(0.8f);
    GameObject* wall = make("Wall", {1.5f, 1.5f, 0});
    wall->AddComponent<Rigidbody>()->SetIsKinematic(true);
    wall->AddComponent<BoxCollider>()->SetSize({1.0f, 2.0f, 1.0f});
    GameObject* carrier = GameObject::Create("Carrier");
    std::vector<Ref<GameObject>> bullets;
    for (int i = 0; i < 60; ++i) {
        GameObject* b = make("B" + std::to_string(i), {next() * 6 - 3, next() * 6 - 3, 0});
        SphereCollider* c = b->AddComponent<SphereCollider>();
        c->SetRadius(0.1f + next() * 0.2f);
        c->SetIsTrigger(true);
        if (settle) {
            EXPECT_TRUE(c->Settle());
        }
        bullets.emplace_back(b);
    }
    std::vector<std::string> out;
    for (int frame = 0; frame < 40; ++frame) {
        world.Tick(0.02f);
        for (const std::string& line : J().lines) out.push_back(line);
        J().Clear();
        // The queries read the step's snapshot.
        std::string seen = "query";
        for (const Collider* c : Physics::OverlapCircle({next() * 4 - 2, next() * 4 - 2}, 1.0f)) {
            seen += " " + c->gameObject().name;
        }
        out.push_back(seen);
        enemy->transform().SetPosition({std::sin(static_cast<float>(frame) * 0.3f) * 2.0f, 0, 0});
        carrier->transform().SetPosition({0, std::cos(static_cast<float>(frame) * 0.2f) * 2.0f, 0});
        for (Ref<GameObject>& ref : bullets) {
            GameObject* b = ref.Get();
            if (b == nullptr) continue;
            Transform& t = b->transform();
            SphereCollider* c = b->GetComponent<SphereCollider>();
            const float roll = next();
            if (roll < 0.6f) {
                t.SetPosition(t.Position() + Vector3 {next() - 0.5f, next() - 0.5f, 0});
            } else if (roll < 0.66f) {
                t.SetLocalScale({0.5f + next(), 0.5f + next(), 1});
            } else if (roll < 0.70f) {
                c->SetEnabled(!c->Enabled());
                if (settle && c->Enabled()) c->Settle();
            } else if (roll < 0.72f) {
                t.SetParent(t.Parent() == nullptr ? &carrier->transform() : nullptr);
            } else if (roll < 0.74f) {
                Destroy(b);
            } else if (roll < 0.76f) {
                t.Translate({next() - 0.5f, 0, 0});
            }
        }
    }
    J().Clear();
    return out;
}

TEST(SettledField, ReportsTheSameCallsAndQueryAnswersAsOrdinaryColliders)
{
    const std::vector<std::string> plain = RunField(false);
    const std::vector<std::string> settled = RunField(true);
    ASSERT_GT(plain.size(), 100u) << "the field should make calls";
    EXPECT_EQ(settled, plain);
}

} // namespace
} // namespace physics_test
