// Colliders and objects changed from inside physics calls: what the rest of
// that step and the next steps report.

#include "PhysicsTestKit.h"

namespace physics_test {
namespace {

class CallbackSafety : public PhysicsTest {
protected:
    // A trigger zone (made first) and a kinematic visitor overlapping it.
    void MakePair()
    {
        zone = Make("Zone", {0, 0, 0});
        zoneCollider = Circle(zone, 1.0f, true);
        visitor = Make("Visitor", {1.2f, 0, 0}, Body::Kinematic);
        visitorCollider = Circle(visitor, 0.5f);
        zoneProbe = zone->GetComponent<ContactProbe>();
    }

    GameObject* zone = nullptr;
    GameObject* visitor = nullptr;
    SphereCollider* zoneCollider = nullptr;
    SphereCollider* visitorCollider = nullptr;
    ContactProbe* zoneProbe = nullptr;
};

TEST_F(CallbackSafety, ColliderDestroyedInEnterStillStaysThisStepThenExits)
{
    MakePair();
    zoneProbe->onEnter = [&](ContactProbe&, GameObject&) { Destroy(zoneCollider); };
    Step();
    const std::vector<std::string> first {"Zone.Enter Visitor", "Visitor.Enter Zone", "Zone.Stay Visitor",
                                          "Visitor.Stay Zone"};
    EXPECT_EQ(J().lines, first);
    J().Clear();
    Step();
    const std::vector<std::string> second {"Zone.Exit Visitor", "Visitor.Exit Zone"};
    EXPECT_EQ(J().lines, second);
    J().Clear();
    Steps(2);
    EXPECT_TRUE(J().lines.empty());
}

TEST_F(CallbackSafety, ObjectDestroyedInStayStopsReportingOnceItIsGone)
{
    MakePair();
    zoneProbe->onStay = [&](ContactProbe&, GameObject& other) { Destroy(&other); };
    // Two fixed steps in one frame: the destroy takes effect only at the end of it.
    world.Tick(0.04f);
    EXPECT_EQ(J().Count("Zone.Stay Visitor"), 2);
    EXPECT_EQ(J().Count("Visitor.Stay Zone"), 2);
    J().Clear();
    Steps(2);
    // No exit: there is no object left to name.
    EXPECT_TRUE(J().lines.empty());
}

TEST_F(CallbackSafety, ColliderDisabledInEnterDropsTheStayAndExitsNextStep)
{
    MakePair();
    zoneProbe->onEnter = [&](ContactProbe&, GameObject&) { zoneCollider->SetEnabled(false); };
    Step();
    const std::vector<std::string> first {"Zone.Enter Visitor", "Visitor.Enter Zone"};
    EXPECT_EQ(J().lines, first);
    J().Clear();
    Step();
    const std::vector<std::string> second {"Zone.Exit Visitor", "Visitor.Exit Zone"};
    EXPECT_EQ(J().lines, second);

    // Switched back on: a new overlap, a new enter.
    zoneProbe->onEnter = nullptr;
    zoneCollider->SetEnabled(true);
    J().Clear();
    Step();
    EXPECT_TRUE(J().Has("Zone.Enter Visitor"));
}

TEST_F(CallbackSafety, APairWhoseEnterWasDroppedNeverReportsExit)
{
    MakePair();
    // A second pair later in the step (its colliders are made after the first pair's).
    GameObject* late = Make("Late", {10, 0, 0});
    SphereCollider* lateCollider = Circle(late, 0.5f, true);
    GameObject* guest = Make("Guest", {10, 0, 0}, Body::Kinematic);
    Circle(guest, 0.5f);
    zoneProbe->onEnter = [&](ContactProbe&, GameObject&) { lateCollider->SetEnabled(false); };
    Step();
    EXPECT_TRUE(J().Has("Zone.Enter Visitor"));
    EXPECT_FALSE(J().Has("Late.Enter Guest"));
    EXPECT_FALSE(J().Has("Late.Stay Guest"));
    J().Clear();
    Steps(2);
    EXPECT_FALSE(J().Has("Late.Exit Guest"));
}

TEST_F(CallbackSafety, ResizedInACallbackShowsFromTheNextStep)
{
    MakePair();
    zoneProbe->onStay = [&](ContactProbe&, GameObject&) { zoneCollider->SetRadius(0.5f); };
    Step();
    EXPECT_EQ(J().Count("Zone.Stay Visitor"), 1);
    J().Clear();
    Step();
    EXPECT_TRUE(J().Has("Zone.Exit Visitor"));

    // Grown back from a callback of another pair: enters again next step.
    GameObject* bell = Make("Bell", {20, 0, 0});
    Circle(bell, 0.5f, true);
    GameObject* ringer = Make("Ringer", {20, 0, 0}, Body::Kinematic);
    Circle(ringer, 0.5f);
    bell->GetComponent<ContactProbe>()->onEnter = [&](ContactProbe&, GameObject&) { zoneCollider->SetRadius(1.0f); };
    zoneProbe->onStay = nullptr;
    J().Clear();
    Step();
    EXPECT_TRUE(J().Has("Bell.Enter Ringer"));
    EXPECT_FALSE(J().Has("Zone.Enter Visitor"));
    J().Clear();
    Step();
    EXPECT_TRUE(J().Has("Zone.Enter Visitor"));
}

TEST_F(CallbackSafety, CollidersMadeInACallbackJoinFromTheNextStep)
{
    MakePair();
    int made = 0;
    zoneProbe->onEnter = [&](ContactProbe&, GameObject&) {
        // A burst of new colliders on top of the pair, as a hit that spawns bullets would.
        for (int i = 0; i < 50; ++i) {
            GameObject* shard = Make("Shard", {0.9f, 0, 0});
            Circle(shard, 0.2f, true);
            ++made;
        }
    };
    Step();
    EXPECT_EQ(made, 50);
    EXPECT_EQ(J().Count("Visitor.Enter Shard"), 0);
    // The queries already see them, before any step.
    EXPECT_EQ(Physics::OverlapSphere({0.9f, 0, 0}, 0.1f).size(), 52u);
    J().Clear();
    Step();
    EXPECT_EQ(J().Count("Visitor.Enter Shard"), 50);
    EXPECT_EQ(J().Count("Shard.Stay Visitor"), 50);
}

TEST_F(CallbackSafety, DeactivatedInACallbackExitsBothSidesNextStep)
{
    MakePair();
    zoneProbe->onStay = [&](ContactProbe&, GameObject& other) { other.SetActive(false); };
    Step();
    J().Clear();
    zoneProbe->onStay = nullptr;
    Step();
    const std::vector<std::string> exits {"Zone.Exit Visitor", "Visitor.Exit Zone"};
    EXPECT_EQ(J().lines, exits);
    J().Clear();
    visitor->SetActive(true);
    Step();
    EXPECT_TRUE(J().Has("Zone.Enter Visitor"));
}

TEST_F(CallbackSafety, ExceptionsInCallbacksAreLoggedAndTheStepGoesOn)
{
    MakePair();
    GameObject* other = Make("Other", {0, 0.5f, 0}, Body::Kinematic);
    Circle(other, 0.5f);
    zoneProbe->onEnter = [&](ContactProbe&, GameObject& who) {
        if (who.name == "Visitor") throw std::runtime_error("boom");
    };
    LogCapture capture;
    Step();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(J().Has("Visitor.Enter Zone"));
    EXPECT_TRUE(J().Has("Zone.Enter Other"));
    EXPECT_TRUE(J().Has("Other.Stay Zone"));
}

} // namespace
} // namespace physics_test
