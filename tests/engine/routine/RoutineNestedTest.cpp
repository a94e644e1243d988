/*
 * Checks routines that await other routines: when each one runs, and how waits, exceptions and
 * destruction pass between them. The small coroutines write to a log, a frame list or a counter,
 * and the tests start the outermost one and then move time on with Frame. An inner routine begins
 * when it is awaited, and the outer one carries on in the same pass in which the inner ends. The
 * scheduler counts only the outermost routine, so stopping that one has to take the inner ones
 * down with it.
 */
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/TimeState.h"

#include "engine/log/Log.h"
#include "tests/engine/routine/RoutineFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using testing::Counted;
using testing::RoutineFixture;
using RoutineNestedTest = RoutineFixture;

using Lines = std::vector<std::string>;

// With frames at 0 it ends without ever suspending. The log is passed as a pointer that is used
// after each wait, so it has to outlive the routine.
Routine Inner(Lines* log, int frames)
{
    log->push_back("inner start");
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
        log->push_back("inner " + std::to_string(i + 1));
    }
}

Routine Outer(Lines* log, int innerFrames)
{
    log->push_back("outer start");
    co_await Inner(log, innerFrames);
    log->push_back("outer after");
    co_await NextFrame{};
    log->push_back("outer end");
}

TEST_F(RoutineNestedTest, InnerRunsAtOnceAndOuterResumesInThePassTheInnerFinishes)
{
    const RoutineHandle handle = scheduler.Start(Outer(&log, 2), 1);
    EXPECT_EQ(log, (Lines{"outer start", "inner start"}));
    Frame(0.02f);
    EXPECT_EQ(log, (Lines{"outer start", "inner start", "inner 1"}));
    Frame(0.02f);
    // One pass does three things here: it resumes the inner, which ends, and the outer goes on up
    // to its own wait.
    EXPECT_EQ(log, (Lines{"outer start", "inner start", "inner 1", "inner 2", "outer after"}));
    EXPECT_TRUE(scheduler.Running(handle));
    Frame(0.02f);
    EXPECT_EQ(log.back(), "outer end");
    EXPECT_FALSE(scheduler.Running(handle));
    EXPECT_EQ(scheduler.Count(), 0u) << "a nested routine is not a routine of its own";
}

TEST_F(RoutineNestedTest, InnerWithoutWaitsLetsTheOuterCarryOnInsideStart)
{
    scheduler.Start(Outer(&log, 0), 1);
    // The outer one has already reached its own NextFrame, although no frame has passed.
    EXPECT_EQ(log, (Lines{"outer start", "inner start", "outer after"}));
}

Routine TimedInner(const TimeState* time, std::vector<int64_t>* frames)
{
    co_await WaitForSeconds{1.0f};
    frames->push_back(time->FrameCount());
    // Realtime and scaled waits are mixed on purpose. Frame moves both clocks by the same amount,
    // so half a second is two frames for either.
    co_await WaitForSecondsRealtime{0.5f};
    frames->push_back(time->FrameCount());
}

Routine Middle(const TimeState* time, std::vector<int64_t>* frames)
{
    co_await TimedInner(time, frames);
    co_await WaitForSeconds{0.5f};
    frames->push_back(time->FrameCount());
}

Routine Top(const TimeState* time, std::vector<int64_t>* frames)
{
    co_await Middle(time, frames);
    frames->push_back(time->FrameCount());
}

TEST_F(RoutineNestedTest, WaitsInsideNestedRoutinesKeepTheirTimes)
{
    std::vector<int64_t> frames;
    scheduler.Start(Top(&time, &frames), 1);
    for (int i = 0; i < 10; ++i) {
        // A step of 0.25 is exact in binary, so the sums reach 0.5 and 1.0 without rounding. Ten
        // frames are two more than needed, so a surplus resume would add an entry.
        Frame(0.25f);
    }
    // 1 s of 0.25-s frames ends in frame 4; then 0.5 s twice: frames 6 and 8, and the top
    // carries on in frame 8 as soon as the middle one ends.
    EXPECT_EQ(frames, (std::vector<int64_t>{4, 6, 8, 8}));
}

Routine InnerThrows(Lines* log)
{
    // Puts the throw into a later pass, so it happens while the scheduler is resuming and not
    // inside Start.
    co_await NextFrame{};
    throw std::runtime_error("inner jam");
}

Routine CatchesInner(Lines* log)
{
    try {
        co_await InnerThrows(log);
    } catch (const std::runtime_error& e) {
        log->push_back(std::string("caught ") + e.what());
    }
    // Waiting again shows that the outer is still a normal routine after the catch. The wait
    // stands behind the handler because C++ forbids co_await inside one.
    co_await NextFrame{};
    log->push_back("outer goes on");
}

Routine LetsInnerThrow(Lines* log, int* destroyed)
{
    // Destroyed when the exception unwinds this routine, which the test reads as a count of 1.
    const Counted guard(destroyed);
    co_await InnerThrows(log);
    log->push_back("unreachable");
}

TEST_F(RoutineNestedTest, InnerExceptionsComeOutOfTheAwait)
{
    const LogCapture capture;
    int destroyed = 0;
    scheduler.Start(CatchesInner(&log), 1);
    const RoutineHandle uncaught = scheduler.Start(LetsInnerThrow(&log, &destroyed), 2);
    Frame(0.02f);
    EXPECT_EQ(log, Lines{"caught inner jam"});
    EXPECT_FALSE(scheduler.Running(uncaught));
    EXPECT_EQ(destroyed, 1);
    // Two inner routines threw, but only the exception that nobody caught is logged.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "inner jam"));
    Frame(0.02f);
    EXPECT_EQ(log, (Lines{"caught inner jam", "outer goes on"}));
}

Routine EndsAtOnce(int* count)
{
    ++*count;
    // Makes this a coroutine; without a co_ keyword in the body it would be a plain function that
    // returns no Routine.
    co_return;
}

Routine EndsNextFrame(int* count)
{
    co_await NextFrame{};
    ++*count;
}

Routine AwaitsManyInARow(int* count, int times)
{
    // This loop runs inside Start and the one further down inside a scheduler pass, so both ways
    // of being resumed are covered.
    for (int i = 0; i < times; ++i) {
        co_await EndsAtOnce(count);
    }
    co_await EndsNextFrame(count);
    // Now running from the scheduler's resume of the inner routine.
    for (int i = 0; i < times; ++i) {
        co_await EndsAtOnce(count);
    }
}

TEST_F(RoutineNestedTest, ManyInnersEndingAtOnceDoNotPileUpTheStack)
{
    // A burst fired in one frame can await a great many short routines in one step.
    constexpr int kTimes = 200000;
    int count = 0;
    const RoutineHandle handle = scheduler.Start(AwaitsManyInARow(&count, kTimes), 1);
    EXPECT_EQ(count, kTimes);
    Frame(0.02f);
    // 200000 from each loop plus one from EndsNextFrame, 400001 in all, and everything after the
    // wait in a single frame.
    EXPECT_EQ(count, 2 * kTimes + 1);
    EXPECT_FALSE(scheduler.Running(handle));
}

Routine GuardedInner(int* destroyed)
{
    const Counted guard(destroyed);
    // Never ends on its own, so the guard can only go when the frame is destroyed from outside.
    for (;;) {
        co_await WaitForSeconds{1.0f};
    }
}

Routine GuardedOuter(int* destroyed)
{
    const Counted guard(destroyed);
    co_await GuardedInner(destroyed);
}

TEST_F(RoutineNestedTest, StoppingTheOuterDestroysTheInnerToo)
{
    int destroyed = 0;
    const RoutineHandle handle = scheduler.Start(GuardedOuter(&destroyed), 1);
    // Half of the inner one-second wait, so both routines are suspended when the stop comes.
    Frame(0.5f);
    scheduler.Stop(handle);
    // One guard in each frame. A count of 1 would mean that the inner frame was leaked.
    EXPECT_EQ(destroyed, 2);
}

Routine AwaitsNamedAndEmpty(Lines* log)
{
    // Calling the coroutine only creates it. That is why "made" is logged before "inner start".
    Routine named = Inner(log, 1);
    log->push_back("made");  // not started until awaited
    co_await named;
    Routine empty;
    co_await empty;  // logged, then carries on
    log->push_back("done");
}

TEST_F(RoutineNestedTest, AwaitingANamedRoutineAndAnEmptyOne)
{
    const LogCapture capture;
    scheduler.Start(AwaitsNamedAndEmpty(&log), 1);
    EXPECT_EQ(log, (Lines{"made", "inner start"}));
    Frame(0.02f);
    // "done" comes in the same pass as "inner 1", so awaiting the empty routine costs no frame.
    EXPECT_EQ(log, (Lines{"made", "inner start", "inner 1", "done"}));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

} // namespace
} // namespace engine
