/*
 * Checks the scheduler on its own: when routines resume, in which order, and how they end by
 * finishing, by being stopped, by throwing or by the scheduler going away. The first step runs
 * inside Start, and each later one in a pass made by Frame, which moves the clock before it
 * resumes what is due. Log lines show the order of steps, while Counted guards and shared_ptr
 * counts show when a coroutine's frame is really destroyed. The second argument of Start is the
 * owner's id, by which StopAll picks its routines.
 */
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/TimeState.h"

#include "engine/log/Log.h"
#include "tests/engine/routine/RoutineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::Counted;
using testing::RoutineFixture;
using RoutineSchedulerTest = RoutineFixture;

using Lines = std::vector<std::string>;

// Logs name0 in its first step and one more line after each wait, so waits = 2 gives a0, a1, a2.
// The name is taken by value because it is read after a wait; a reference to the caller's
// temporary would dangle by then.
Routine Steps(std::string name, Lines* log, int waits)
{
    log->push_back(name + "0");
    for (int i = 1; i <= waits; ++i) {
        co_await NextFrame{};
        log->push_back(name + std::to_string(i));
    }
}

TEST_F(RoutineSchedulerTest, FirstStepRunsInsideStart)
{
    const RoutineHandle handle = scheduler.Start(Steps("a", &log, 1), 1);
    EXPECT_EQ(log, Lines{"a0"});
    EXPECT_TRUE(scheduler.Running(handle));
    EXPECT_EQ(scheduler.Count(), 1u);
    Frame(0.02f);
    EXPECT_EQ(log, (Lines{"a0", "a1"}));
    EXPECT_FALSE(scheduler.Running(handle));
    // The routine leaves the scheduler in the same pass that runs its last line.
    EXPECT_EQ(scheduler.Count(), 0u);
}

TEST_F(RoutineSchedulerTest, RoutineWithoutWaitsEndsInsideStart)
{
    const RoutineHandle handle = scheduler.Start(Steps("a", &log, 0), 1);
    // A set handle says that the routine was accepted, not that it is still running; here it has
    // already ended.
    EXPECT_TRUE(handle);
    EXPECT_FALSE(scheduler.Running(handle));
    EXPECT_EQ(scheduler.Count(), 0u);
}

Routine Wait(std::string name, Lines* log, float seconds)
{
    co_await WaitForSeconds{seconds};
    log->push_back(name);
}

TEST_F(RoutineSchedulerTest, DueRoutinesResumeInStartOrderNotDueOrder)
{
    scheduler.Start(Wait("late-due, started first", &log, 1.0f), 1);
    scheduler.Start(Wait("early-due, started second", &log, 0.5f), 2);
    // A wait of zero seconds still suspends. Otherwise this line would be logged inside Start and
    // come first.
    scheduler.Start(Wait("next-frame, started third", &log, 0.0f), 1);
    // One frame long enough to make all three due at once, so only the start order can decide.
    Frame(1.0f);
    EXPECT_EQ(log, (Lines{"late-due, started first", "early-due, started second", "next-frame, started third"}));
}

Routine Spawner(RoutineScheduler* scheduler, Lines* log)
{
    co_await NextFrame{};
    log->push_back("spawner");
    // Called in the middle of a pass, so the scheduler's set of routines grows while it is being
    // worked through.
    scheduler->Start(Steps("child", log, 2), 9);
    co_await NextFrame{};
}

TEST_F(RoutineSchedulerTest, RoutinesStartedDuringAPassWaitForTheNext)
{
    scheduler.Start(Spawner(&scheduler, &log), 1);
    scheduler.Start(Steps("b", &log, 2), 2);
    Frame(0.02f);
    // The child ran its first step inside Start, and is not resumed again in this pass.
    EXPECT_EQ(log, (Lines{"b0", "spawner", "child0", "b1"}));
    Frame(0.02f);
    // The child keeps its place behind "b" from now on, since it was started later.
    EXPECT_EQ(log, (Lines{"b0", "spawner", "child0", "b1", "b2", "child1"}));
}

Routine Guarded(int* destroyed, Lines* log, std::string name)
{
    const Counted guard(destroyed);
    // Never ends by itself, so the guard is destroyed only when somebody stops the routine.
    for (;;) {
        co_await NextFrame{};
        log->push_back(name);
    }
}

TEST_F(RoutineSchedulerTest, StopAllEndsTheOwnersRoutinesAndDestroysTheirFrames)
{
    int destroyed = 0;
    const RoutineHandle a = scheduler.Start(Guarded(&destroyed, &log, "a"), 1);
    const RoutineHandle b = scheduler.Start(Guarded(&destroyed, &log, "b"), 2);
    const RoutineHandle c = scheduler.Start(Guarded(&destroyed, &log, "c"), 1);
    Frame(0.02f);
    scheduler.StopAll(1);
    // Outside a pass the frames are destroyed inside the call itself, with no need for another
    // frame.
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(scheduler.Running(a));
    EXPECT_TRUE(scheduler.Running(b));
    EXPECT_FALSE(scheduler.Running(c));
    EXPECT_EQ(scheduler.Count(), 1u);
    Frame(0.02f);
    // The fourth entry is from the second frame, in which only owner 2's routine was left.
    EXPECT_EQ(log, (Lines{"a", "b", "c", "b"}));

    scheduler.Stop(b);
    EXPECT_EQ(destroyed, 3);
    scheduler.Stop(b);  // twice, and an unknown handle: no effect
    scheduler.Stop(RoutineHandle{});
    EXPECT_EQ(destroyed, 3);
}

// The token is held by value, so its use count is one higher for as long as the coroutine's frame
// exists.
Routine HoldsToken(std::shared_ptr<int> token)
{
    co_await NextFrame{};
    ++*token;
}

TEST(RoutineOwnershipTest, UnstartedRoutineIsDestroyedWithItsArguments)
{
    const auto token = std::make_shared<int>(0);
    {
        // Created but never started: the argument is already stored in the frame, while the body
        // has not run.
        Routine routine = HoldsToken(token);
        EXPECT_TRUE(routine);
        EXPECT_EQ(token.use_count(), 2);
        Routine moved = std::move(routine);
        EXPECT_FALSE(routine);
        // Still two: the move hands over the frame without copying it, and leaves the source empty
        // so that the frame is destroyed only once.
        EXPECT_EQ(token.use_count(), 2);
    }
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_EQ(*token, 0) << "the body never ran";
}

TEST(RoutineOwnershipTest, SchedulerDestroysWhatIsStillRunning)
{
    const auto token = std::make_shared<int>(0);
    {
        // Declared before the scheduler that refers to it, so it is destroyed after it.
        TimeState time;
        RoutineScheduler scheduler(time);
        scheduler.Start(HoldsToken(token), 1);
        EXPECT_EQ(token.use_count(), 2);
    }
    EXPECT_EQ(token.use_count(), 1);
}

TEST_F(RoutineSchedulerTest, EmptyRoutineIsRefused)
{
    const LogCapture capture;
    Routine empty;
    const RoutineHandle handle = scheduler.Start(std::move(empty), 1);
    // An empty handle is how the caller can tell that nothing was started.
    EXPECT_FALSE(handle);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_EQ(scheduler.Count(), 0u);
}

// Start returns a handle only after the first step has run, so a routine cannot get its own as an
// argument. It gets a pointer to this instead, and the test fills in the handles afterwards. They
// may be read only after the first wait, and the context has to outlive the routines.
struct StopContext {
    RoutineScheduler* scheduler = nullptr;
    RoutineHandle self;
    RoutineHandle victim;
    Lines* log = nullptr;
    int* destroyed = nullptr;
};

Routine StopsItself(StopContext* context)
{
    const Counted guard(context->destroyed);
    co_await NextFrame{};
    // The routine is executing right now, so its frame cannot be destroyed here. Running turns
    // false at once, the rest of the step still runs, and the next wait is where it ends.
    context->scheduler->Stop(context->self);
    context->log->push_back(context->scheduler->Running(context->self) ? "still running" : "stopped");
    co_await NextFrame{};
    context->log->push_back("ran past its stop");
}

TEST_F(RoutineSchedulerTest, StoppingItselfEndsAtItsNextWait)
{
    int destroyed = 0;
    StopContext context{&scheduler, {}, {}, &log, &destroyed};
    context.self = scheduler.Start(StopsItself(&context), 1);
    Frame(0.02f);
    EXPECT_EQ(log, Lines{"stopped"});
    EXPECT_EQ(destroyed, 1) << "its frame goes as soon as its step returns";
    EXPECT_EQ(scheduler.Count(), 0u);
    Frame(0.02f);
    EXPECT_EQ(log, Lines{"stopped"});
}

Routine StopsAllOfItsOwner(RoutineScheduler* scheduler, int* destroyed)
{
    const Counted guard(destroyed);
    co_await NextFrame{};
    // No wait follows, so the routine is stopped and reaches its end in the same step. Its frame
    // must still be destroyed only once.
    scheduler->StopAll(1);  // itself among them
}

Routine StopsAnother(StopContext* context)
{
    co_await NextFrame{};
    context->scheduler->Stop(context->victim);
    context->log->push_back("stopper");
}

TEST_F(RoutineSchedulerTest, StoppingOthersFromInsideAPass)
{
    int destroyed = 0;
    StopContext context{&scheduler, {}, {}, &log, &destroyed};
    // An earlier routine stops a later one in the same pass: the later one does not resume.
    scheduler.Start(StopsAnother(&context), 2);
    context.victim = scheduler.Start(Guarded(&destroyed, &log, "victim"), 3);
    // One that stops its whole owner, itself and a sibling included.
    scheduler.Start(StopsAllOfItsOwner(&scheduler, &destroyed), 1);
    scheduler.Start(Guarded(&destroyed, &log, "sibling"), 1);
    Frame(0.02f);
    EXPECT_EQ(log, Lines{"stopper"});
    // The victim, the routine that stopped its owner, and the sibling, one guard each. The first
    // stopper has none. The sibling was due in this pass too, but never got to log.
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(scheduler.Count(), 0u);
}

Routine Throws(Lines* log, int* destroyed)
{
    const Counted guard(destroyed);
    co_await NextFrame{};
    log->push_back("throwing");
    throw std::runtime_error("barrel overheated");
}

TEST_F(RoutineSchedulerTest, ExceptionIsLoggedAndEndsOnlyThatRoutine)
{
    // Turns an owner id into text for the log, so the error of owner 4 names "Cannon#4".
    scheduler.SetOwnerDescriber([](uint64_t id) { return "Cannon#" + std::to_string(id); });
    int destroyed = 0;
    const LogCapture capture;
    const RoutineHandle bad = scheduler.Start(Throws(&log, &destroyed), 4);
    const RoutineHandle good = scheduler.Start(Steps("good", &log, 2), 5);
    Frame(0.02f);
    Frame(0.02f);
    EXPECT_FALSE(scheduler.Running(bad));
    EXPECT_EQ(destroyed, 1);
    // "good1" right after "throwing" shows that the pass goes on past the routine that failed.
    EXPECT_EQ(log, (Lines{"good0", "throwing", "good1", "good2"}));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "barrel overheated"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannon#4"));
    EXPECT_FALSE(scheduler.Running(good));
}

Routine ThrowsAtOnce()
{
    throw std::runtime_error("no ammo");
    // Never reached, but it makes this a coroutine. Without it the exception would come out of the
    // call itself, before Start is entered.
    co_return;
}

TEST_F(RoutineSchedulerTest, ExceptionInTheFirstStepIsLoggedInsideStart)
{
    const LogCapture capture;
    // The exception does not leave Start. The caller gets a handle that is no longer running and
    // finds the reason in the log.
    const RoutineHandle handle = scheduler.Start(ThrowsAtOnce(), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no ammo"));
    EXPECT_FALSE(scheduler.Running(handle));
    EXPECT_EQ(scheduler.Count(), 0u);
}

} // namespace
} // namespace engine
