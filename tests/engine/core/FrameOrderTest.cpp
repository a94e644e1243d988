// Pins the order of one frame's calls (the order documented in World.h).

#include "tests/engine/core/CoreTestKit.h"

namespace core_test {
namespace {

// Writes the world's system stages into the same journal as the Probes, so one list shows where
// they fall between the behaviour steps.
class RecordingSystem : public WorldSystem {
public:
    void Input() override { J().Add("system.Input"); }
    void PhysicsStep(float dt) override { J().Add("system.PhysicsStep"); }
    void LateFrame() override { J().Add("system.LateFrame"); }
    void Render() override { J().Add("system.Render"); }
    void EndFrame() override { J().Add("system.EndFrame"); }
};

// Runs up to its first co_await when started, then logs one line for each frame in which it is
// resumed. The name is taken by value because the coroutine must keep its own copy: a reference to
// the caller's temporary would dangle after the first suspension.
Routine Ticker(std::string who)
{
    J().Add(who + ".routine first step");
    for (;;) {
        co_await NextFrame{};
        J().Add(who + ".routine");
    }
}

using FrameOrder = CoreTest;

TEST_F(FrameOrder, OneFramePinsEveryStepInOrder)
{
    world.AddSystem(std::make_unique<RecordingSystem>());
    // B is made inside the loader, so its Awake and OnEnable lines show when the load really
    // happens.
    world.SetSceneLoader([](Scene& scene, const std::string& name) {
        J().Add("loader " + name);
        GameObject::Create("B")->AddComponent<Probe>();
        return true;
    });

    Probe* a = nullptr;
    MakeProbe("A", &a);
    GameObject* c = MakeProbe("C");
    // The routine's first step must appear within Start itself, while a delayed call of 0 s waits
    // until after Update of the same frame.
    a->onStart = [](Probe& p) {
        p.StartRoutine(Ticker("A"));
        p.Invoke([] { J().Add("A.delayed call"); }, 0.0f);
    };
    // Awake and OnEnable run during creation, before any frame; Start waits for the first one.
    EXPECT_EQ(J().lines, (std::vector<std::string>{"A.Awake", "A.OnEnable", "C.Awake", "C.OnEnable"}));
    // The second probe's steps would only repeat A's; quiet it so the frame reads plainly.
    c->GetComponent<Probe>()->SetEnabled(false);
    J().Clear();

    Frame();
    // There is no "A.routine" line here: a routine that waits for the next frame must not be
    // resumed in the frame that started it.
    EXPECT_EQ(J().lines, (std::vector<std::string>{
                             "system.Input",
                             "A.Start",
                             "A.routine first step",
                             "A.FixedUpdate",
                             "system.PhysicsStep",
                             "A.Update",
                             "A.delayed call",
                             "A.LateUpdate",
                             "system.LateFrame",
                             "system.Render",
                             "system.EndFrame",
                         }));

    J().Clear();
    // Both requests are made during Update, yet the rest of the frame, LateUpdate and Render
    // included, must still run on the old scene.
    a->onUpdate = [c](Probe&) {
        Destroy(c);
        SceneManager::LoadScene("Next");
    };
    Frame();
    // Start and the delayed call are gone because each happens once. The routine now resumes,
    // between Update and LateUpdate.
    EXPECT_EQ(J().lines, (std::vector<std::string>{
                             "system.Input",
                             "A.FixedUpdate",
                             "system.PhysicsStep",
                             "A.Update",
                             "A.routine",
                             "A.LateUpdate",
                             "system.LateFrame",
                             "system.Render",
                             // end of frame: the destroy request first (C was disabled: no OnDisable)...
                             "C.OnDestroy",
                             // ...then the scene load: the old scene goes before the new one is made
                             "A.OnDisable",
                             "A.OnDestroy",
                             "loader Next",
                             "B.Awake",
                             "B.OnEnable",
                             "system.EndFrame",
                         }));

    J().Clear();
    Frame();
    // Nothing of A is left, its endless routine included. B was woken during the load, so only its
    // Start is new.
    EXPECT_EQ(J().lines, (std::vector<std::string>{
                             "system.Input",
                             "B.Start",
                             "B.FixedUpdate",
                             "system.PhysicsStep",
                             "B.Update",
                             "B.LateUpdate",
                             "system.LateFrame",
                             "system.Render",
                             "system.EndFrame",
                         }));
}

TEST_F(FrameOrder, FixedStepsFollowTheScaledAccumulator)
{
    Probe* p = nullptr;
    MakeProbe("P", &p);
    const auto fixedCount = [] { return J().Count("P.FixedUpdate"); };

    // 0.05 = 2 * 0.02 + 0.01.
    world.Tick(0.05f); // 2 fixed steps, 0.01 s carried over
    EXPECT_EQ(fixedCount(), 2);
    world.Tick(0.01f); // the carried 0.01 s completes a third
    EXPECT_EQ(fixedCount(), 3);

    Time::SetTimeScale(0.0f);
    world.Tick(0.02f);
    world.Tick(0.02f);
    EXPECT_EQ(fixedCount(), 3) << "no fixed step at time scale 0";
    // One Update for each of the four ticks, however many fixed steps each of them held.
    EXPECT_EQ(J().Count("P.Update"), 4) << "each-frame steps still run";
    // The time scale is static and would carry over into later tests.
    Time::SetTimeScale(1.0f);
}

TEST_F(FrameOrder, PhysicsCallbacksSeeTheFixedDelta)
{
    class DeltaSystem : public WorldSystem {
    public:
        void PhysicsStep(float dt) override
        {
            // Read inside the step, because the value is expected to be the fixed delta only while
            // the step runs.
            seen = Time::DeltaTime();
            passed = dt;
        }
        float seen = 0.0f;
        float passed = 0.0f;
    };
    auto* system = world.AddSystem(std::make_unique<DeltaSystem>());
    // A frame length other than 0.02 s is needed to tell the two deltas apart: one fixed step
    // fits, 0.01 s is left over, and a DeltaTime still showing the frame's value would read 0.03.
    world.Tick(0.03f);
    EXPECT_FLOAT_EQ(system->passed, 0.02f);
    EXPECT_FLOAT_EQ(system->seen, 0.02f);
    EXPECT_EQ(world.GetSystem<DeltaSystem>(), system);
}

} // namespace
} // namespace core_test
