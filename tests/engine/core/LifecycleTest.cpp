// Creation, enabling, first-frame steps and guarded calls.

#include "tests/engine/core/CoreTestKit.h"

namespace core_test {
namespace {

using Lifecycle = CoreTest;

TEST_F(Lifecycle, InstantiateRunsAwakeAndEnableInsideTheCallAndStartNextFrame)
{
    GameObject* proto = GameObject::CreatePrototype("Shot");
    proto->AddComponent<Probe>();
    Instantiate(proto, Vector3::Zero(), Quaternion::Identity());
    // Comparing the whole journal also proves that adding the Probe to the prototype logged
    // nothing.
    EXPECT_EQ(J().lines, (std::vector<std::string>{"Shot.Awake", "Shot.OnEnable"}))
        << "a prototype runs nothing; its copy wakes inside Instantiate";
    // The copy is awake but queued: its Start is held back until the next Frame.
    EXPECT_EQ(world.PendingStartCount(), 1u);
    Frame();
    EXPECT_LT(J().IndexOf("Shot.Start"), J().IndexOf("Shot.FixedUpdate")) << "first-frame step before the first physics step";
    EXPECT_LT(J().IndexOf("Shot.FixedUpdate"), J().IndexOf("Shot.Update"));
    EXPECT_EQ(J().Count("Shot.Awake"), 1);
    GameObject::DestroyPrototype(proto);
}

TEST_F(Lifecycle, ObjectsMadeDuringAFrameStartInTheNextFramesFirstStep)
{
    Probe* maker = nullptr;
    MakeProbe("Maker", &maker);
    int made = 0;
    const auto makeOne = [&made](Probe&) {
        // The hook runs in every Update of the maker, and the counter limits it to one child.
        // Without it the second Frame would create another Child and blur the checks.
        if (made++ == 0) {
            GameObject::Create("Child")->AddComponent<Probe>();
        }
    };
    maker->onUpdate = makeOne;
    Frame();
    EXPECT_TRUE(J().Has("Child.Awake"));
    EXPECT_FALSE(J().Has("Child.Start"));
    EXPECT_FALSE(J().Has("Child.Update")) << "no each-frame step before the first-frame step";
    EXPECT_FALSE(J().Has("Child.LateUpdate"));
    // Cleared so that index 0 below means the very first line of the second frame, ahead of the
    // maker's own steps too.
    J().Clear();
    Frame();
    EXPECT_EQ(J().IndexOf("Child.Start"), 0) << "first-frame steps lead the next frame";
    EXPECT_TRUE(J().Has("Child.Update"));
}

TEST_F(Lifecycle, ObjectsMadeInStartWaitForTheNextFrame)
{
    Probe* maker = nullptr;
    MakeProbe("Maker", &maker);
    // The new object is created while the frame is already handing out Start calls. It wakes at
    // once, yet the pass that is under way must not pick it up.
    maker->onStart = [](Probe&) { GameObject::Create("Late")->AddComponent<Probe>(); };
    Frame();
    EXPECT_TRUE(J().Has("Late.OnEnable"));
    EXPECT_FALSE(J().Has("Late.Start"));
    EXPECT_FALSE(J().Has("Late.FixedUpdate"));
    J().Clear();
    Frame();
    // The maker has already started, so Late's Start has to be the first line of this frame,
    // before any physics step.
    EXPECT_EQ(J().lines.front(), "Late.Start");
}

TEST_F(Lifecycle, InactiveObjectsWakeAtTheirFirstActivation)
{
    GameObject* proto = GameObject::CreatePrototype("Enemy");
    proto->AddComponent<Probe>();
    // The copy takes over the inactive flag, which is what delays its Awake beyond the Instantiate
    // call.
    proto->SetActive(false);
    GameObject* enemy = Instantiate(*proto);
    EXPECT_TRUE(J().lines.empty());
    Frame();
    EXPECT_TRUE(J().lines.empty()) << "an inactive object is never stepped";

    enemy->SetActive(true);
    EXPECT_EQ(J().lines, (std::vector<std::string>{"Enemy.Awake", "Enemy.OnEnable"}));
    enemy->SetActive(false);
    EXPECT_EQ(J().lines.back(), "Enemy.OnDisable");
    // Waking happens once in a lifetime while enabling repeats: after this second activation Awake
    // still counts 1 and OnEnable counts 2.
    enemy->SetActive(true);
    EXPECT_EQ(J().Count("Enemy.Awake"), 1);
    EXPECT_EQ(J().Count("Enemy.OnEnable"), 2);
    // Enabled twice before its first frame, the behaviour must still be queued for just one Start.
    Frame();
    EXPECT_EQ(J().Count("Enemy.Start"), 1);
    GameObject::DestroyPrototype(proto);
}

TEST_F(Lifecycle, ActivationFollowsTheHierarchy)
{
    GameObject* parent = MakeProbe("Parent");
    GameObject* child = MakeProbe("Child", nullptr, &parent->transform());
    J().Clear();

    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child's own flag is untouched by the parent. Whether it is active in the hierarchy
    // depends on that flag and on those of its parents together.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(J().lines, (std::vector<std::string>{"Parent.OnDisable", "Child.OnDisable"}));

    child->SetActive(false); // already off in the hierarchy: no call
    parent->SetActive(true);
    // Calls go from parent to child, so a wrong OnEnable for the child would stand last in the
    // journal and fail this check.
    EXPECT_EQ(J().lines.back(), "Parent.OnEnable");
    EXPECT_FALSE(child->ActiveInHierarchy());

    J().Clear();
    // Leaving the parent is an activation change only if the effective state changes. The child
    // switched itself off earlier, so it stays off and nothing is called.
    child->transform().SetParent(nullptr);
    EXPECT_TRUE(J().lines.empty()) << "still inactive by its own flag";
    child->SetActive(true);
    EXPECT_EQ(J().lines, (std::vector<std::string>{"Child.OnEnable"}));

    J().Clear();
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    // The child's own flag is still on. The new parent alone turns it off, and OnDisable runs
    // inside SetParent without waiting for a frame.
    child->transform().SetParent(&off->transform());
    EXPECT_EQ(J().lines, (std::vector<std::string>{"Child.OnDisable"})) << "moving under an inactive parent disables";
}

TEST_F(Lifecycle, DisabledBehavioursAreSkippedAndStartWhenFirstEnabled)
{
    Probe* p = nullptr;
    MakeProbe("P", &p);
    // Disabled after waking but before its first frame, so the pending Start has to be held back
    // until the behaviour is enabled again.
    p->SetEnabled(false);
    EXPECT_EQ(J().lines.back(), "P.OnDisable");
    Frame();
    EXPECT_FALSE(J().Has("P.Start"));
    EXPECT_FALSE(J().Has("P.Update"));
    p->SetEnabled(true);
    EXPECT_EQ(J().lines.back(), "P.OnEnable");
    // Start and the first Update both fall into this one frame.
    Frame();
    EXPECT_EQ(J().Count("P.Start"), 1);
    EXPECT_EQ(J().Count("P.Update"), 1);
    EXPECT_TRUE(p->IsActiveAndEnabled());
}

// Adds another component from inside its own Awake, so the object's component list grows while the
// object is still being woken.
class Adder : public Behaviour {
    ENGINE_COMPONENT(Adder)
    void Awake() override
    {
        J().Add("Adder.Awake");
        gameObject().AddComponent<Probe>();
    }
    void OnEnable() override { J().Add("Adder.OnEnable"); }
};

TEST_F(Lifecycle, AddComponentOnALiveObjectWakesItAtOnce)
{
    GameObject* go = GameObject::Create("Host");
    Adder* adder = go->AddComponent<Adder>();
    // The calls nest: the Probe is woken and enabled completely inside Adder's Awake, and Adder's
    // own OnEnable follows once that Awake has returned.
    EXPECT_EQ(J().lines, (std::vector<std::string>{"Adder.Awake", "Host.Awake", "Host.OnEnable", "Adder.OnEnable"}));
    EXPECT_TRUE(adder->HasAwoken());
    EXPECT_FALSE(adder->HasStarted());
    // The Transform, the Adder and the Probe.
    ASSERT_EQ(go->Components().size(), 3u);
    Frame();
    EXPECT_TRUE(adder->HasStarted());
    EXPECT_EQ(J().Count("Host.Start"), 1);
}

TEST_F(Lifecycle, AnExceptionIsLoggedWithTheObjectsNameAndTheFrameGoesOn)
{
    Probe* bad = nullptr;
    Probe* good = nullptr;
    MakeProbe("Faulty", &bad);
    MakeProbe("Healthy", &good);
    // Both hooks throw, so one frame covers a failure in the first-frame step and one in an
    // each-frame step of the same behaviour.
    bad->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
    bad->onStart = [](Probe&) { throw std::runtime_error("bad start"); };

    LogCapture capture;
    Frame();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Faulty")) << "the line names the object";
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Probe.Update"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "bad start"));
    EXPECT_TRUE(J().Has("Healthy.Update")) << "the other components still run";
    EXPECT_TRUE(J().Has("Faulty.LateUpdate")) << "and the faulty one's later steps too";
    Frame();
    // One call per frame over two frames, so neither exception switched the behaviour off.
    EXPECT_EQ(J().Count("Faulty.Update"), 2) << "a throwing Start still lets the behaviour update";
}

TEST_F(Lifecycle, ADereferencedGoneRefIsReportedNotCrashing)
{
    Probe* p = nullptr;
    MakeProbe("Reader", &p);
    Ref<GameObject> gone(GameObject::Create("Gone"));
    // The request takes effect in the Frame below, and the assertion after it makes sure that the
    // Ref is really empty before the hook uses it.
    Destroy(gone.Get());
    Frame();
    ASSERT_FALSE(gone);
    // Captures the Ref by value, so the hook owns its handle. Using the gone object throws inside
    // Update, where the frame step logs it like any other exception.
    p->onUpdate = [gone](Probe&) { J().Add(gone->name); };
    LogCapture capture;
    Frame();
    // The error names the object whose step used the Ref, not the one that is gone.
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Reader"));
    EXPECT_TRUE(J().Has("Reader.LateUpdate"));
}

TEST_F(Lifecycle, StepsAClassDoesNotOverrideAreNeverCalled)
{
    // A mask with one bit for each overridden step. Quiet overrides none, so it is zero.
    EXPECT_EQ(Quiet::StaticType().steps, 0u);
    EXPECT_TRUE(Probe::StaticType().Overrides(kStepUpdate));
    EXPECT_TRUE(Probe::StaticType().Overrides(kStepOnTriggerEnter));
    EXPECT_FALSE(Probe::StaticType().Overrides(kStepOnTriggerStay));
    EXPECT_STREQ(Probe::StaticType().name, "Probe");
}

TEST_F(Lifecycle, QuitCallsEveryAwakeBehaviour)
{
    MakeProbe("One");
    // Deactivated after it has woken. Quit depends on having been awake, not on being active now,
    // so this one still gets the call.
    MakeProbe("Two")->SetActive(false);
    GameObject* proto = GameObject::CreatePrototype("Proto");
    proto->AddComponent<Probe>();
    // Makes the copy below start inactive, the one case here in which Awake has never run.
    proto->SetActive(false);
    Instantiate(*proto); // never activated: never awake
    world.Quit();
    EXPECT_TRUE(world.QuitRequested());
    EXPECT_TRUE(J().Has("One.OnApplicationQuit"));
    EXPECT_TRUE(J().Has("Two.OnApplicationQuit"));
    EXPECT_FALSE(J().Has("Proto.OnApplicationQuit"));
    GameObject::DestroyPrototype(proto);
}

TEST_F(Lifecycle, TriggerCallsReachEveryBehaviourOfTheObject)
{
    GameObject* a = MakeProbe("A");
    // A second Probe on the same object, disabled. It shares the object's name, so both write the
    // same journal line and the expected count is 1 + 1 = 2.
    a->AddComponent<Probe>()->SetEnabled(false);
    GameObject* b = GameObject::Create("B");
    a->SendTriggerEnter(*b);
    EXPECT_EQ(J().Count("A.OnTriggerEnter B"), 2) << "disabled behaviours hear physics calls too";
}

} // namespace
} // namespace core_test
