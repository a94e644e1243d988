// Bodies: velocity, MovePosition, gravity, constraints, and solids kept apart
// with one collision-enter per contact.

#include <limits>

#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

class BodyMotion : public PhysicsTest {};

// Mover that steers in FixedUpdate, as the game's movers do.
class FixedMover : public Behaviour {
    ENGINE_COMPONENT(FixedMover)
    Vector3 target;
    int calls = 0;
    void FixedUpdate() override
    {
        ++calls;
        GetComponent<Rigidbody>()->MovePosition(target);
    }
};

TEST_F(BodyMotion, VelocityMovesEachStepAndGravityIsOffByDefault)
{
    GameObject* go = Make("Runner", {0, 0, 0}, Body::Dynamic, false);
    Rigidbody* rb = go->GetComponent<Rigidbody>();
    EXPECT_FALSE(rb->UseGravity());
    rb->SetVelocity({1, 2, 0});
    Steps(5);
    EXPECT_NEAR(go->transform().Position().x, 0.1f, 1e-5f);
    EXPECT_NEAR(go->transform().Position().y, 0.2f, 1e-5f);

    rb->SetUseGravity(true);
    Physics::SetGravity({0, -10, 0});
    rb->SetVelocity({0, 0, 0});
    Step();
    EXPECT_NEAR(rb->Velocity().y, -0.2f, 1e-5f);
    EXPECT_NEAR(go->transform().Position().y, 0.2f - 0.004f, 1e-5f);
    Physics::SetGravity({0, -9.81f, 0});

    // A kinematic body moves by its velocity but gravity leaves it alone.
    GameObject* lift = Make("Lift", {0, 0, 0}, Body::Kinematic, false);
    Rigidbody* liftBody = lift->GetComponent<Rigidbody>();
    liftBody->SetUseGravity(true);
    liftBody->SetVelocity({0, 1, 0});
    Step();
    EXPECT_NEAR(lift->transform().Position().y, 0.02f, 1e-6f);
    EXPECT_EQ(liftBody->Velocity(), Vector3(0, 1, 0));
}

TEST_F(BodyMotion, MovePositionFromFixedUpdateLandsInThatStep)
{
    GameObject* go = Make("Mover", {0, 0, 0}, Body::Kinematic, false);
    go->GetComponent<Rigidbody>()->SetVelocity({100, 0, 0}); // replaced by the move for that step
    auto* mover = go->AddComponent<FixedMover>();
    mover->target = {3, 4, 0};
    GameObject* zone = Make("Zone", {3, 4, 0});
    Circle(zone, 0.5f, true);
    Circle(go, 0.5f);
    Step();
    EXPECT_EQ(mover->calls, 1);
    EXPECT_EQ(go->transform().Position(), Vector3(3, 4, 0));
    // The trigger already saw it there in the same step.
    EXPECT_TRUE(J().Has("Zone.Enter Mover"));
    EXPECT_FALSE(go->GetComponent<Rigidbody>()->HasPendingMove());
}

TEST_F(BodyMotion, ConstraintsFreezeAxes)
{
    GameObject* go = Make("Rail", {0, 0, 0}, Body::Dynamic, false);
    Rigidbody* rb = go->GetComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY);
    rb->SetVelocity({1, 1, 0});
    Step();
    EXPECT_NEAR(go->transform().Position().x, 0.02f, 1e-6f);
    EXPECT_EQ(go->transform().Position().y, 0.0f);
    rb->MovePosition({5, 5, 0});
    Step();
    EXPECT_EQ(go->transform().Position(), Vector3(5, 0, 0));
    EXPECT_EQ(rb->Constraints(), RigidbodyConstraints::FreezePositionY);
}

TEST_F(BodyMotion, TwoSolidsMeetOnceAndEndApart)
{
    GameObject* a = Make("A", {-2, 0, 0}, Body::Dynamic);
    Circle(a, 0.5f);
    GameObject* b = Make("B", {2, 0, 0}, Body::Dynamic);
    Circle(b, 0.5f);
    a->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    b->GetComponent<Rigidbody>()->SetVelocity({-5, 0, 0});
    // They keep pushing into each other: one contact, held for the whole run.
    Steps(60);
    EXPECT_EQ(J().Count("A.Collision B"), 1);
    EXPECT_EQ(J().Count("B.Collision A"), 1);
    const float gap = Vector3::Distance(a->transform().Position(), b->transform().Position());
    EXPECT_GE(gap, 1.0f - 1e-4f);
    EXPECT_LT(gap, 1.0f + PhysicsSystem::kContactOffset);
    // Velocities are the game's own: separation does not touch them.
    EXPECT_EQ(a->GetComponent<Rigidbody>()->Velocity(), Vector3(5, 0, 0));
    EXPECT_FALSE(J().Has("A.Enter B"));

    // Pulled apart and brought back together: a second contact.
    a->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    b->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    b->transform().SetPosition({4, 0, 0});
    Step();
    b->GetComponent<Rigidbody>()->SetVelocity({-10, 0, 0});
    Steps(30);
    EXPECT_EQ(J().Count("A.Collision B"), 2);
}

TEST_F(BodyMotion, StaticAndKinematicSolidsStayWhileDynamicOnesGiveWay)
{
    GameObject* wall = Make("Wall", {0, 0, 0});
    Box(wall, {1, 10});
    GameObject* pusher = Make("Pusher", {-3, 3, 0}, Body::Kinematic);
    Circle(pusher, 0.5f);
    GameObject* hero = Make("Hero", {-3, 0, 0}, Body::Dynamic);
    Capsule(hero, 0.5f, 2.0f, CapsuleDirection::X);
    hero->GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    pusher->GetComponent<Rigidbody>()->SetVelocity({10, 0, 0});
    Steps(30);
    // The hero rests against the wall's face at x = -0.5, its capsule end 1 unit from its centre.
    EXPECT_NEAR(hero->transform().Position().x, -1.5f, 2e-3f);
    EXPECT_EQ(wall->transform().Position(), Vector3(0, 0, 0));
    EXPECT_EQ(J().Count("Hero.Collision Wall"), 1);
    // The kinematic body goes through the wall untouched and reports nothing with it.
    EXPECT_NEAR(pusher->transform().Position().x, 3.0f, 1e-4f);
    EXPECT_FALSE(J().Has("Pusher.Collision Wall"));

    // A kinematic body shoves a dynamic one aside.
    GameObject* ram = Make("Ram", {-6, 0, 0}, Body::Kinematic);
    Circle(ram, 0.5f);
    GameObject* crate = Make("Crate", {-4, 0, 0}, Body::Dynamic);
    Circle(crate, 0.5f);
    ram->GetComponent<Rigidbody>()->SetVelocity({5, 0, 0});
    Steps(15);
    EXPECT_NEAR(crate->transform().Position().x - ram->transform().Position().x, 1.0f, 1e-3f);
    EXPECT_EQ(J().Count("Crate.Collision Ram"), 1);
}

TEST_F(BodyMotion, SettersRefuseBadValuesAndKeepTheOldOnes)
{
    GameObject* go = Make("Thing", {0, 0, 0}, Body::Dynamic, false);
    Rigidbody* rb = go->GetComponent<Rigidbody>();
    SphereCollider* circle = Circle(go, 0.5f);
    BoxCollider* box = Box(go, {1, 2});
    CapsuleCollider* capsule = Capsule(go, 0.5f, 2.0f, CapsuleDirection::Y);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    LogCapture capture;
    for (const float bad : {nan, inf, -inf, -1.0f}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(circle->SetRadius(bad));
        EXPECT_FALSE(box->SetSize({bad, 1, 1}));
        EXPECT_FALSE(box->SetSize({1, 1, bad}));
        EXPECT_FALSE(capsule->SetRadius(bad));
        EXPECT_FALSE(capsule->SetHeight(bad));
        if (bad != -1.0f) {
            EXPECT_FALSE(circle->SetCenter({bad, 0, 0}));
            EXPECT_FALSE(rb->SetVelocity({0, bad, 0}));
            EXPECT_FALSE(rb->MovePosition({bad, 0, 0}));
            EXPECT_FALSE(Physics::SetGravity({0, bad, 0}));
            EXPECT_FALSE(physics->SetCellSize(bad));
        }
    }
    EXPECT_FALSE(physics->SetCellSize(-1.0f));
    EXPECT_FALSE(physics->SetSeparationPasses(0));
    EXPECT_EQ(circle->Radius(), 0.5f);
    EXPECT_EQ(box->Size(), Vector3(1, 2, 1));
    EXPECT_EQ(capsule->Radius(), 0.5f);
    EXPECT_EQ(capsule->Height(), 2.0f);
    EXPECT_EQ(circle->Center(), Vector3(0, 0, 0));
    EXPECT_EQ(rb->Velocity(), Vector3(0, 0, 0));
    EXPECT_FALSE(rb->HasPendingMove());
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
    EXPECT_EQ(physics->CellSize(), 0.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Radius must be a finite number >= 0"));
    // Zero sizes are fine: a point still overlaps what it is inside.
    EXPECT_TRUE(circle->SetRadius(0.0f));
}

} // namespace
} // namespace physics_test
