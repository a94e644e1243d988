// Routines and delayed calls belong to their behaviour: they start inside the
// call and end with the object's deactivation or destruction.

#include "tests/engine/core/CoreTestKit.h"

namespace core_test {
namespace {

// A routine that never ends by itself, so whatever stops it in these tests comes from its owner.
// The name is taken by value because a coroutine keeps its parameters across waits, where a
// reference to a temporary would dangle. The counter behind the pointer must outlive the routine.
Routine Counter(std::string who, int* steps)
{
    J().Add(who + " step 0");
    for (;;) {
        // A wait of zero seconds still gives up control until the next frame, so the count equals
        // the number of frames run.
        co_await WaitForSeconds{0.0f};
        ++*steps;
    }
}

// Ties the name Fire to its method in Awake. A copy runs an Awake of its own and so registers
// itself.
class Gunner : public Behaviour {
    ENGINE_COMPONENT(Gunner)

    int fired = 0;
    void Fire() { ++fired; }
    void Awake() override { RegisterInvoke("Fire", &Gunner::Fire); }
};

using RoutineOwnership = CoreTest;

TEST_F(RoutineOwnership, ARoutineStartsInsideTheCallAndEndsWhenItsObjectIsDeactivated)
{
    Probe* p = nullptr;
    GameObject* go = MakeProbe("Shooter", &p);
    int steps = 0;
    const RoutineHandle h = p->StartRoutine(Counter("burst", &steps));
    EXPECT_TRUE(J().Has("burst step 0")) << "the first step runs inside StartRoutine";
    EXPECT_TRUE(world.Routines().Running(h));
    Frame();
    Frame();
    EXPECT_EQ(steps, 2);

    go->SetActive(false);
    EXPECT_FALSE(world.Routines().Running(h));
    go->SetActive(true);
    Frame();
    // The count stays at 2 over a full frame with the object active again, so the routine was
    // ended and not merely paused.
    EXPECT_EQ(steps, 2) << "reactivation does not bring it back";

    LogCapture capture;
    go->SetActive(false);
    // Refused with an empty handle, and the body is never entered, as the absence of its first
    // journal line shows.
    EXPECT_FALSE(p->StartRoutine(Counter("refused", &steps)));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "inactive"));
    EXPECT_FALSE(J().Has("refused step 0"));
}

TEST_F(RoutineOwnership, ARoutineEndsWithItsObjectsDestructionNotWithDisabling)
{
    Probe* p = nullptr;
    GameObject* go = MakeProbe("Shooter", &p);
    int steps = 0;
    const RoutineHandle h = p->StartRoutine(Counter("burst", &steps));
    // Turns off the behaviour but not its object. Routines follow the object's active state.
    p->SetEnabled(false);
    Frame();
    EXPECT_EQ(steps, 1) << "disabling only the behaviour keeps its routines";
    Destroy(go);
    Frame(); // resumes once more in the frame of the request
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(world.Routines().Running(h));
    Frame();
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineOwnership, ARoutineThatDeactivatesItsOwnObjectEndsCleanly)
{
    Probe* p = nullptr;
    GameObject* go = MakeProbe("Self", &p);
    int after = 0;
    // The lambda takes its data as parameters and not as captures, since captures live in the
    // closure and not in the coroutine's own state.
    auto body = [](GameObject* self, int* afterCount) -> Routine {
        co_await NextFrame{};
        // Ends the routine from inside itself. Its state can't be freed at this point, because the
        // code below still has to run up to the next wait.
        self->SetActive(false);
        ++*afterCount; // runs on to the next wait, then ends there
        co_await NextFrame{};
        ++*afterCount;
    };
    p->StartRoutine(body(go, &after));
    Frame();
    Frame();
    Frame();
    // Three frames would be enough for the second increment, so 1 shows that the routine was not
    // resumed after its wait.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineOwnership, RoutinesOfChildrenEndWithTheParent)
{
    GameObject* parent = GameObject::Create("Parent");
    Probe* child = nullptr;
    MakeProbe("Child", &child, &parent->transform());
    int steps = 0;
    child->StartRoutine(Counter("child", &steps));
    // The child's own flag stays on. Being inactive through its parent is enough to end the
    // routine.
    parent->SetActive(false);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineOwnership, DelayedCallsByNameSurviveCopiesAndEndWithTheirObject)
{
    GameObject* proto = GameObject::CreatePrototype("Gun");
    proto->AddComponent<Gunner>();
    GameObject* go = Instantiate(*proto);
    Gunner* g = go->GetComponent<Gunner>();
    // With frames of 0.02 s the call is not due at 0.02 or 0.04, so it fires in the third frame.
    g->Invoke("Fire", 0.05f);
    EXPECT_TRUE(g->IsInvoking("Fire"));
    Frame();
    Frame();
    EXPECT_EQ(g->fired, 0);
    Frame(); // 0.06 s
    EXPECT_EQ(g->fired, 1);
    EXPECT_FALSE(g->IsInvoking());

    // A copy calls its own method, not the original's.
    Gunner* copy = Instantiate(*g);
    // The original has fired once when it is copied, so the copy starts at 1 and its own call
    // makes 2. The original staying at 1 shows whose method ran.
    copy->Invoke("Fire", 0.0f);
    Frame();
    EXPECT_EQ(copy->fired, 2) << "copied state plus its own call";
    EXPECT_EQ(g->fired, 1);

    // Would be due within the single Frame below, so an unchanged count proves that the cancel
    // worked.
    g->Invoke("Fire", 0.02f);
    g->CancelInvoke("Fire");
    Frame();
    EXPECT_EQ(g->fired, 1);

    g->Invoke("Fire", 0.02f);
    go->SetActive(false);
    EXPECT_FALSE(g->IsInvoking()) << "deactivation ends delayed calls";
    go->SetActive(true);

    g->Invoke("Fire", 0.01f);
    Destroy(go);
    Frame();
    EXPECT_EQ(copy->IsInvoking(), false);

    LogCapture capture;
    // No method was registered under this name, so the request is logged as an error that quotes
    // it.
    copy->Invoke("Reload", 0.1f);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"Reload\""));
    GameObject::DestroyPrototype(proto);
}

} // namespace
} // namespace core_test
