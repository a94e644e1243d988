// The state machine: the order of enter / update / exit, where the enter
// routine runs and when it ends, and changes requested from inside a running
// enter routine (they take effect at once).

#include "engine/fsm/StateMachine.h"

#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

enum class Phase { Null, Init, Spawning, LvEnd };

using Lines = std::vector<std::string>;

// Owns the machine the way a level controller does and drives its update step.
class FsmOwner : public Behaviour {
    ENGINE_COMPONENT(FsmOwner)
public:
    std::unique_ptr<StateMachine<Phase>> fsm;
    Lines log;

    // The new machine is built before the assignment destroys an earlier one. The returned
    // reference is good until the next Make or a reset of fsm.
    StateMachine<Phase>& Make()
    {
        fsm = std::make_unique<StateMachine<Phase>>(*this);
        return *fsm;
    }
    // Lines end in the frame number, as in "Init.enter @1", so a test checks the order of steps
    // and their timing in one comparison.
    void Note(const std::string& line) { log.push_back(line + " @" + std::to_string(Time::FrameCount())); }

protected:
    void Update() override
    {
        // The owner has no machine before Make or after a reset, while its Update still runs.
        if (fsm) fsm->Update();
    }
};

class StateMachineTest : public ::testing::Test {
protected:
    // The World member is already constructed when this body runs, so the object has a world to be
    // created in.
    StateMachineTest() { owner = GameObject::Create("Level")->AddComponent<FsmOwner>(); }

    void Frames(int count)
    {
        // One tick is 0.25 s, so a wait of 0.25 s takes one frame, 0.5 s two and 1 s four. These
        // values are exact in binary, so the sums carry no rounding error.
        for (int i = 0; i < count; ++i) world.Tick(0.25f);
    }
    // Every state logs its steps; the enter routine logs each of its two steps.
    void ConfigureLogged(Phase phase, const std::string& name, float wait)
    {
        FsmOwner* o = owner;
        // The captures of a coroutine lambda live in the closure, not in the coroutine frame. The
        // name and the pointer used after the wait are therefore valid only while the closure
        // itself is kept alive.
        owner->fsm->Configure(phase)
            .OnEnter([o, name, wait]() -> Routine {
                o->Note(name + ".enter");
                co_await WaitForSeconds{wait};
                o->Note(name + ".enter.after");
            })
            .OnUpdate([o, name] { o->Note(name + ".update"); })
            .OnExit([o, name] { o->Note(name + ".exit"); });
    }

    World world;
    FsmOwner* owner = nullptr;
};

TEST_F(StateMachineTest, StartsInItsInitialStateWithoutRunningAnyStep)
{
    StateMachine<Phase>& fsm = owner->Make();
    ConfigureLogged(Phase::Null, "Null", 0.5f);
    EXPECT_EQ(fsm.State(), Phase::Null);
    EXPECT_EQ(fsm.LastState(), Phase::Null);
    EXPECT_TRUE(owner->log.empty());

    // A second machine can share the owner. The given initial state also serves as the last state,
    // since nothing came before it.
    StateMachine<Phase> elsewhere(*owner, Phase::LvEnd);
    EXPECT_EQ(elsewhere.State(), Phase::LvEnd);
    EXPECT_EQ(elsewhere.LastState(), Phase::LvEnd);
}

TEST_F(StateMachineTest, ChangeExitsTheOldStateThenEntersTheNewOneAtOnce)
{
    StateMachine<Phase>& fsm = owner->Make();
    ConfigureLogged(Phase::Init, "Init", 1.0f);
    ConfigureLogged(Phase::Spawning, "Spawning", 0.5f);
    // One tick first, so that the changes below happen at frame 1 and not at 0.
    Frames(1);

    fsm.ChangeState(Phase::Init); // Null has no steps: nothing to leave
    EXPECT_EQ(owner->log, (Lines{"Init.enter @1"})) << "the enter routine's first step runs inside the change";
    EXPECT_EQ(fsm.State(), Phase::Init);
    EXPECT_EQ(fsm.LastState(), Phase::Null);
    // The handle is kept because EnterRoutine will refer to another routine after the next change.
    const RoutineHandle initEnter = fsm.EnterRoutine();
    EXPECT_TRUE(world.Routines().Running(initEnter));

    Frames(2); // updates in frames 2 and 3; the 1 s wait is not over
    fsm.ChangeState(Phase::Spawning);
    EXPECT_EQ(owner->log, (Lines{"Init.enter @1", "Init.update @2", "Init.update @3", "Init.exit @3", "Spawning.enter @3"}));
    EXPECT_EQ(fsm.State(), Phase::Spawning);
    EXPECT_EQ(fsm.LastState(), Phase::Init);
    EXPECT_FALSE(world.Routines().Running(initEnter)) << "leaving a state stops its enter routine";

    Frames(4);
    // Skips the five lines already checked. Spawning was entered in frame 3 and waits two ticks,
    // so it resumes in frame 5, after that frame's update line because routines run later in the
    // tick than Update.
    const Lines tail(owner->log.begin() + 5, owner->log.end());
    EXPECT_EQ(tail, (Lines{"Spawning.update @4", "Spawning.update @5", "Spawning.enter.after @5", "Spawning.update @6",
                           "Spawning.update @7"}))
        << "the stopped Init routine never resumes; the new state's routine waits on the owner";
}

TEST_F(StateMachineTest, ChangeFromInsideARunningEnterEndsThatRoutineAndEntersAtOnce)
{
    StateMachine<Phase>& fsm = owner->Make();
    FsmOwner* o = owner;
    // Init: wait, then hand over to Spawning (the shape of the level's Init state).
    fsm.Configure(Phase::Init)
        .OnEnter([o]() -> Routine {
            o->Note("Init.enter");
            co_await WaitForSeconds{0.5f};
            // This stops the very routine that makes the call. A running coroutine cannot be cut
            // off in mid-step, so it carries on to its next co_await and ends there, which is why
            // "Init.after-change" is logged and "Init.never" is not.
            o->fsm->ChangeState(Phase::Spawning);
            o->Note("Init.after-change");
            co_await NextFrame{};
            o->Note("Init.never");
        })
        .OnExit([o] { o->Note("Init.exit"); });
    ConfigureLogged(Phase::Spawning, "Spawning", 0.25f);

    fsm.ChangeState(Phase::Init);
    Frames(2); // the 0.5 s wait ends in the routine phase of frame 2
    EXPECT_EQ(fsm.State(), Phase::Spawning);
    EXPECT_EQ(fsm.LastState(), Phase::Init);
    EXPECT_EQ(owner->log, (Lines{"Init.enter @0", "Init.exit @2", "Spawning.enter @2", "Init.after-change @2"}))
        << "exit, then the new enter, both inside the change; the old routine only runs on to its next wait";

    Frames(3);
    for (const std::string& line : owner->log) EXPECT_EQ(line.find("Init.never"), std::string::npos);
    // The first four lines were checked above. Spawning was entered in frame 2 with a one-tick
    // wait, so its update and the end of its routine both fall in frame 3.
    EXPECT_EQ(owner->log[4], "Spawning.update @3");
    EXPECT_EQ(owner->log[5], "Spawning.enter.after @3");
    EXPECT_FALSE(world.Routines().Running(fsm.EnterRoutine())) << "Spawning's routine ran to its end";
    EXPECT_EQ(world.Routines().Count(), 0u) << "Init's routine ended at its wait";
}

TEST_F(StateMachineTest, ChangeFromTheFirstStepOfAnEnterLeavesOnlyTheNewStateRunning)
{
    StateMachine<Phase>& fsm = owner->Make();
    FsmOwner* o = owner;
    // The change to Spawning runs nested inside the change to Init, before that outer call has
    // returned.
    fsm.Configure(Phase::Init).OnEnter([o]() -> Routine {
        o->Note("Init.enter");
        o->fsm->ChangeState(Phase::Spawning);
        co_await NextFrame{};
        o->Note("Init.never");
    });
    ConfigureLogged(Phase::Spawning, "Spawning", 0.25f);

    fsm.ChangeState(Phase::Init);
    EXPECT_EQ(fsm.State(), Phase::Spawning);
    EXPECT_EQ(fsm.LastState(), Phase::Init);
    EXPECT_EQ(owner->log, (Lines{"Init.enter @0", "Spawning.enter @0"}));
    // Once Init's first step returns, the outer change must not put Init's routine in place of
    // Spawning's, or the machine would hold the wrong handle and could not stop the right routine
    // later.
    EXPECT_TRUE(world.Routines().Running(fsm.EnterRoutine()));
    EXPECT_EQ(world.Routines().Count(), 1u) << "Init's routine ended at its first wait";

    Frames(2);
    EXPECT_EQ(owner->log, (Lines{"Init.enter @0", "Spawning.enter @0", "Spawning.update @1", "Spawning.enter.after @1",
                                 "Spawning.update @2"}));
}

TEST_F(StateMachineTest, ChangingToTheSameStateLeavesAndEntersItAgain)
{
    StateMachine<Phase>& fsm = owner->Make();
    ConfigureLogged(Phase::Spawning, "Spawning", 1.0f);
    fsm.ChangeState(Phase::Spawning);
    const RoutineHandle first = fsm.EnterRoutine();
    // A change to the current state is a full one: exit runs, the old routine is stopped and a
    // fresh one begins. State and last state are then both Spawning.
    fsm.ChangeState(Phase::Spawning);
    EXPECT_EQ(owner->log, (Lines{"Spawning.enter @0", "Spawning.exit @0", "Spawning.enter @0"}));
    EXPECT_EQ(fsm.LastState(), Phase::Spawning);
    EXPECT_FALSE(world.Routines().Running(first));
    EXPECT_TRUE(world.Routines().Running(fsm.EnterRoutine()));
}

TEST_F(StateMachineTest, AChangeFromAnExitStepIsRefused)
{
    StateMachine<Phase>& fsm = owner->Make();
    FsmOwner* o = owner;
    // The exit step asks for LvEnd while the machine is already on its way to Spawning.
    fsm.Configure(Phase::Init).OnExit([o] { o->fsm->ChangeState(Phase::LvEnd); });
    ConfigureLogged(Phase::Spawning, "Spawning", 1.0f);
    ConfigureLogged(Phase::LvEnd, "LvEnd", 1.0f);
    fsm.ChangeState(Phase::Init);

    LogCapture capture;
    // The nested request is dropped with an error line and the outer change completes as asked, so
    // no line from LvEnd appears in the log.
    fsm.ChangeState(Phase::Spawning);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "while leaving state"));
    EXPECT_EQ(fsm.State(), Phase::Spawning);
    EXPECT_EQ(owner->log, (Lines{"Spawning.enter @0"}));
}

TEST_F(StateMachineTest, EnterRoutineEndsWithTheMachineAndWithItsOwnersObject)
{
    StateMachine<Phase>& fsm = owner->Make();
    ConfigureLogged(Phase::Spawning, "Spawning", 0.25f);
    fsm.ChangeState(Phase::Spawning);
    owner->fsm.reset();
    // Two ticks outlast the 0.25 s wait, so a routine that was still alive would have logged its
    // second step by now.
    Frames(2);
    EXPECT_EQ(owner->log, (Lines{"Spawning.enter @0"})) << "a destroyed machine leaves no routine behind";

    StateMachine<Phase>& second = owner->Make();
    ConfigureLogged(Phase::Spawning, "Spawning", 0.25f);
    second.ChangeState(Phase::Spawning);
    // Deactivating the object ends the routine but leaves the machine and its state in place.
    // After reactivation the updates resume at frames 3 and 4, and no "Spawning.enter.after"
    // follows.
    owner->gameObject().SetActive(false);
    EXPECT_FALSE(world.Routines().Running(second.EnterRoutine()));
    owner->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(owner->log, (Lines{"Spawning.enter @0", "Spawning.enter @2", "Spawning.update @3", "Spawning.update @4"}))
        << "only the first step ran; nothing resumed after reactivation";
}

TEST_F(StateMachineTest, ReRegisteringARunningStateKeepsItsRoutineCapturesAlive)
{
    StateMachine<Phase>& fsm = owner->Make();
    FsmOwner* o = owner;
    auto text = std::make_shared<std::string>("captured by the first enter step");
    // The text is read after the wait, by which time the step has been registered anew, so the
    // running routine has to keep the old closure alive.
    fsm.Configure(Phase::Init).OnEnter([o, text]() -> Routine {
        co_await WaitForSeconds{0.25f};
        o->Note(*text);
    });
    fsm.ChangeState(Phase::Init);
    const std::weak_ptr<std::string> watch = text;
    // With the local pointer gone, only the captured copy keeps the string alive, and the weak
    // pointer shows exactly when that is released.
    text.reset();
    fsm.Configure(Phase::Init).OnEnter([]() -> Routine { co_return; }); // drops the first step's closure
    EXPECT_FALSE(watch.expired()) << "the running routine still holds its step";
    Frames(1);
    EXPECT_EQ(owner->log, (Lines{"captured by the first enter step @1"}));
    EXPECT_TRUE(watch.expired()) << "and lets it go when it ends";
}

TEST_F(StateMachineTest, StatesWithoutStepsAndEnterStepsWithoutRoutinesAreHarmless)
{
    StateMachine<Phase>& fsm = owner->Make();
    // A state with no registered steps can still be entered. There is no enter routine then, so
    // the handle tests false.
    fsm.ChangeState(Phase::LvEnd); // never configured
    EXPECT_EQ(fsm.State(), Phase::LvEnd);
    EXPECT_FALSE(fsm.EnterRoutine());
    Frames(1);

    // An enter step may hand back an empty Routine. That is logged as an error, but the change
    // itself stands.
    fsm.Configure(Phase::Init).OnEnter([] { return Routine(); });
    LogCapture capture;
    fsm.ChangeState(Phase::Init);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "made no routine"));
    EXPECT_EQ(fsm.State(), Phase::Init);
    EXPECT_EQ(fsm.LastState(), Phase::LvEnd);
}

} // namespace
} // namespace engine
