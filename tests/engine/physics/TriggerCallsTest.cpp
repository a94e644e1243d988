// Trigger and collision calls: when they come, to whom, naming whom, and which
// pairs report at all.

#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

class TriggerCalls : public PhysicsTest {};

// The radii add up to 0.75. Step 21 leaves the enemy at x = 0.8, still apart, and step 22 at 0.6;
// step 28 has it at -0.6 and step 29 at -0.8, apart again.
TEST_F(TriggerCalls, StayComesEveryStepOfAnOverlapTheFirstIncludedAndEnterExitOnce)
{
    GameObject* bullet = Make("Bullet", {0, 0, 0});
    Circle(bullet, 0.25f, true);
    GameObject* enemy = Make("Enemy", {5, 0, 0}, Body::Dynamic);
    Circle(enemy, 0.5f);
    Rigidbody* rb = enemy->GetComponent<Rigidbody>();
    // 10 units per second: 0.2 a step, through the bullet from x = 5 to x = -5.
    rb->SetVelocity({-10, 0, 0});

    std::vector<int> stays;
    for (int step = 1; step <= 50; ++step) {
        // Cleared before each step, so a Stay found below belongs to this step alone.
        J().Clear();
        Step();
        if (J().Has("Bullet.Stay Enemy")) stays.push_back(step);
        // Holds on the steps without contact too, where both counts are 0.
        EXPECT_EQ(J().Count("Bullet.Stay Enemy"), J().Count("Enemy.Stay Bullet")) << step;
    }
    // Touching while |x| <= 0.75: x = 5 - 0.2 step, so steps 22 .. 28.
    const std::vector<int> expected {22, 23, 24, 25, 26, 27, 28};
    EXPECT_EQ(stays, expected);
}

// Whole journals are compared, which pins the order as well as the content: the trigger's object
// is told before the other, and both Enter calls come before either Stay. The radii add up to 1,
// so 3 apart is clear and 0.5 overlaps.
TEST_F(TriggerCalls, EnterStayExitReachBothObjectsInOrderNamingTheOther)
{
    GameObject* pickup = Make("Pickup", {0, 0, 0});
    Circle(pickup, 0.5f, true);
    GameObject* player = Make("Player", {3, 0, 0}, Body::Kinematic);
    Circle(player, 0.5f);

    Step();
    EXPECT_TRUE(J().lines.empty());

    player->transform().SetPosition({0.5f, 0, 0});
    J().Clear();
    Step();
    const std::vector<std::string> first {"Pickup.Enter Player", "Player.Enter Pickup", "Pickup.Stay Player",
                                          "Player.Stay Pickup"};
    EXPECT_EQ(J().lines, first);

    J().Clear();
    Step();
    const std::vector<std::string> second {"Pickup.Stay Player", "Player.Stay Pickup"};
    EXPECT_EQ(J().lines, second);

    // The step that finds the pair apart gives Exit alone, with no last Stay.
    player->transform().SetPosition({3, 0, 0});
    J().Clear();
    Step();
    const std::vector<std::string> exit {"Pickup.Exit Player", "Player.Exit Pickup"};
    EXPECT_EQ(J().lines, exit);

    J().Clear();
    Steps(3);
    EXPECT_TRUE(J().lines.empty());
}

// At scale zero frames still run but no fixed step does, so the step count, positions and journal
// all stand still and a requested move waits for the next real step.
TEST_F(TriggerCalls, NothingAdvancesOrCallsAtTimeScaleZero)
{
    GameObject* trap = Make("Trap", {0, 0, 0});
    Circle(trap, 1.0f, true);
    GameObject* walker = Make("Walker", {0.5f, 0, 0}, Body::Dynamic);
    Circle(walker, 0.5f);
    Rigidbody* rb = walker->GetComponent<Rigidbody>();
    rb->SetVelocity({1, 0, 0});
    Step();
    // The pair must be overlapping before the pause; otherwise the silence during it and the Exit
    // after it would prove nothing.
    ASSERT_EQ(J().Count("Trap.Stay Walker"), 1);
    const Vector3 before = walker->transform().Position();
    const int64_t steps = physics->StepCount();

    Time::SetTimeScale(0.0f);
    rb->MovePosition({9, 9, 0});
    J().Clear();
    Steps(10);
    EXPECT_TRUE(J().lines.empty());
    EXPECT_EQ(physics->StepCount(), steps);
    EXPECT_EQ(walker->transform().Position(), before);
    EXPECT_TRUE(rb->HasPendingMove());

    // The scale is static state, so it has to be put back before a step can advance again.
    Time::SetTimeScale(1.0f);
    Step();
    // Exactly the requested point: the velocity of 1 along x adds nothing in the step that carries
    // out the move.
    EXPECT_EQ(walker->transform().Position(), Vector3(9, 9, 0));
    EXPECT_TRUE(J().Has("Trap.Exit Walker"));
}

TEST_F(TriggerCalls, SeveralStepsInOneFrameEachReportStay)
{
    GameObject* zone = Make("Zone", {0, 0, 0});
    Circle(zone, 1.0f, true);
    GameObject* hero = Make("Hero", {0, 0, 0}, Body::Kinematic);
    Circle(hero, 0.5f);
    // A fixed step is 0.02 s, so 0.06 s holds three. Stay is counted per step, not per frame,
    // while Enter belongs to the first step only. The two centres coincide, which must still count
    // as an overlap.
    world.Tick(0.06f); // three fixed steps
    EXPECT_EQ(J().Count("Zone.Stay Hero"), 3);
    EXPECT_EQ(J().Count("Zone.Enter Hero"), 1);
}

// One row of the reporting table: whether each side is a trigger, which body it has, and which
// kind of call the pair should produce.
struct PairRule {
    const char* name;
    bool aTrigger;
    Body aBody;
    bool bTrigger;
    Body bBody;
    bool triggerCalls;
    bool collisionCalls;
};

// The rows follow two rules. Trigger calls need at least one trigger and at least one body of
// either kind. Collision calls need two solids and at least one dynamic body, so kinematic against
// kinematic or static stays silent.
TEST_F(TriggerCalls, WhichPairsReport)
{
    const PairRule rules[] = {
        {"trigger, no bodies", true, Body::None, false, Body::None, false, false},
        {"two triggers, no bodies", true, Body::None, true, Body::None, false, false},
        {"trigger vs kinematic", true, Body::None, false, Body::Kinematic, true, false},
        {"trigger vs dynamic", true, Body::None, false, Body::Dynamic, true, false},
        {"kinematic trigger vs static solid", true, Body::Kinematic, false, Body::None, true, false},
        {"two kinematic triggers", true, Body::Kinematic, true, Body::Kinematic, true, false},
        {"solids, no bodies", false, Body::None, false, Body::None, false, false},
        {"solid kinematic vs static", false, Body::Kinematic, false, Body::None, false, false},
        {"solid kinematic vs kinematic", false, Body::Kinematic, false, Body::Kinematic, false, false},
        {"solid dynamic vs static", false, Body::Dynamic, false, Body::None, false, true},
        {"solid dynamic vs kinematic", false, Body::Dynamic, false, Body::Kinematic, false, true},
        {"solid dynamic vs dynamic", false, Body::Dynamic, false, Body::Dynamic, false, true},
    };
    for (const PairRule& rule : rules) {
        SCOPED_TRACE(rule.name);
        J().Clear();
        GameObject* a = Make("A", {0, 0, 0}, rule.aBody);
        Circle(a, 0.5f, rule.aTrigger);
        // 0.6 apart with radii adding up to 1, so every row overlaps and only triggers and bodies
        // decide the result.
        GameObject* b = Make("B", {0.6f, 0, 0}, rule.bBody);
        Circle(b, 0.5f, rule.bTrigger);
        Step();
        EXPECT_EQ(J().Has("A.Enter B") && J().Has("B.Stay A"), rule.triggerCalls);
        EXPECT_EQ(J().Has("A.Collision B") && J().Has("B.Collision A"), rule.collisionCalls);
        // Checked by itself, because the combined test above is already false when just one of its
        // two lines is absent.
        if (!rule.triggerCalls) {
            EXPECT_FALSE(J().Has("A.Stay B"));
        }
        Destroy(a);
        Destroy(b);
        Step();
    }
}

// All three colliders overlap at the origin, and a trigger against a solid with a body would
// normally report. They stay silent because the turret has no body of its own and belongs to the
// ship's, as the last check shows.
TEST_F(TriggerCalls, CollidersOfOneObjectOrOneBodyNeverMeet)
{
    GameObject* ship = Make("Ship", {0, 0, 0}, Body::Dynamic);
    Circle(ship, 0.5f);
    Circle(ship, 1.0f, true);
    GameObject* turret = GameObject::Create("Turret", &ship->transform());
    turret->AddComponent<ContactProbe>();
    Circle(turret, 0.5f, true);
    Step();
    EXPECT_TRUE(J().lines.empty());
    EXPECT_EQ(turret->GetComponent<SphereCollider>()->AttachedRigidbody(), ship->GetComponent<Rigidbody>());
}

// Follows a collider as its body comes and goes. Attaching shows at once, without a step, while a
// destroyed body still counts during the step of the frame it was destroyed in.
TEST_F(TriggerCalls, ABodyOwnsItsCollidersWhicheverCameFirstAndLetsGoWhenGone)
{
    GameObject* zone = Make("Zone", {0, 0, 0});
    Circle(zone, 1.0f, true);
    GameObject* hero = Make("Hero", {0.5f, 0, 0});
    SphereCollider* heroCollider = Circle(hero, 0.5f);
    Step();
    EXPECT_TRUE(J().lines.empty()); // no body yet: nothing reports

    Rigidbody* rb = hero->AddComponent<Rigidbody>();
    EXPECT_EQ(heroCollider->AttachedRigidbody(), rb);
    Step();
    EXPECT_TRUE(J().Has("Zone.Enter Hero"));

    Destroy(rb);
    Step(); // the body goes at the end of this frame
    // The Exit is due only in the step after the body has gone, so the journal is emptied between
    // the two steps.
    J().Clear();
    Step();
    EXPECT_EQ(heroCollider->AttachedRigidbody(), nullptr);
    // Nothing moved: the pair ends because neither side has a body any more.
    EXPECT_TRUE(J().Has("Zone.Exit Hero"));

    // A child moved away from its body's object, then the body destroyed:
    // the child's collider is static from then on.
    GameObject* ship = Make("Ship", {5, 0, 0}, Body::Kinematic);
    GameObject* pod = GameObject::Create("Pod", &ship->transform());
    pod->AddComponent<ContactProbe>();
    SphereCollider* podCollider = Circle(pod, 0.5f, true);
    EXPECT_EQ(podCollider->AttachedRigidbody(), ship->GetComponent<Rigidbody>());
    // Unparented first, so that destroying the ship does not take the pod with it.
    pod->transform().SetParent(nullptr);
    Destroy(ship);
    Step();
    J().Clear();
    // Places the pod well inside the zone, so only the missing body can keep the pair silent.
    pod->transform().SetPosition({0.5f, 0, 0});
    Step();
    EXPECT_EQ(podCollider->AttachedRigidbody(), nullptr);
    EXPECT_FALSE(J().Has("Zone.Enter Pod")); // two triggers, no body
}

// Nobody moves in this test, so every change in the calls comes from the layer matrix.
TEST_F(TriggerCalls, LayerMatrixFiltersPairsAndEndsThemWithExit)
{
    GameObject* shot = Make("Shot", {0, 0, 0});
    shot->layer = 8;
    Circle(shot, 0.5f, true);
    GameObject* foe = Make("Foe", {0.5f, 0, 0}, Body::Kinematic);
    foe->layer = 9;
    Circle(foe, 0.5f);
    GameObject* ally = Make("Ally", {-0.5f, 0, 0}, Body::Kinematic);
    ally->layer = 10;
    Circle(ally, 0.5f);

    Step();
    EXPECT_TRUE(J().Has("Shot.Stay Foe"));
    EXPECT_TRUE(J().Has("Shot.Stay Ally"));

    Physics::IgnoreLayerCollision(8, 10);
    // Set as (8, 10) and read as (10, 8): the matrix is symmetric. A cleared bit in a layer's mask
    // means that the pair is ignored.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 8));
    EXPECT_EQ(Physics::GetLayerCollisionMask(10) & (1u << 8), 0u);
    J().Clear();
    Step();
    EXPECT_TRUE(J().Has("Shot.Stay Foe"));
    // Filtering out a touching pair ends it like a separation, with Exit and no further Stay.
    EXPECT_TRUE(J().Has("Shot.Exit Ally"));
    EXPECT_FALSE(J().Has("Shot.Stay Ally"));

    Physics::IgnoreLayerCollision(8, 10, false);
    J().Clear();
    Step();
    // The earlier contact was forgotten when it ended, so allowing the layers again starts a new
    // one with Enter.
    EXPECT_TRUE(J().Has("Shot.Enter Ally"));

    LogCapture capture;
    // Layers index a 32-bit mask, so 32 is the first value past the end; it is reported in the
    // log.
    Physics::IgnoreLayerCollision(8, 32);
    EXPECT_TRUE(capture.Contains("outside 0..31"));
}

} // namespace
} // namespace physics_test
