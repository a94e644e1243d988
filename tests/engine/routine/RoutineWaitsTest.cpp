/*
 * Small coroutines are started on a scheduler, the clock is moved frame by frame, and the frame
 * number each coroutine wrote down on resuming is compared with the one in which its wait should
 * end. Starting a coroutine runs it at once up to its first co_await; the wait begun there can end
 * only in the resume pass of a later frame. Results travel through pointers into the test body, so
 * they can still be read after the coroutine has finished. The clock, the scheduler, the shared
 * log and the Frame helper come from the fixture.
 */
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/TimeState.h"

#include "engine/log/Log.h"
#include "tests/engine/routine/RoutineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace engine {
namespace {

using testing::RoutineFixture;
using RoutineWaitTest = RoutineFixture;

// Frame counts start at 0, so -1 cannot be mistaken for a frame in which something resumed.
constexpr int64_t kNever = -1;

// The wait is taken by value and so lives in the coroutine's own frame, but time and resumedAt are
// plain pointers whose targets must outlive the routine. The write sits after the co_await, so
// *resumedAt keeps its starting value for as long as the wait lasts.
Routine RecordResumeFrame(WaitForSeconds wait, const TimeState* time, int64_t* resumedAt)
{
    co_await wait;
    *resumedAt = time->FrameCount();
}

Routine RecordResumeFrameRealtime(WaitForSecondsRealtime wait, const TimeState* time, int64_t* resumedAt)
{
    co_await wait;
    *resumedAt = time->FrameCount();
}

// One row runs against both clocks. The label becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores. resumesInFrame counts from 1, the first
// frame run after the start.
struct SecondsCase {
    const char* label;
    float seconds;
    float frame;
    int64_t resumesInFrame;
};

class SecondsWaitTest : public RoutineFixture, public ::testing::WithParamInterface<SecondsCase> {
protected:
    // Started before the first frame (frame count 0); runs frames until it resumes.
    int64_t RunUntilResumed(bool realtime)
    {
        const SecondsCase& c = GetParam();
        int64_t resumedAt = kNever;
        if (realtime) {
            scheduler.Start(RecordResumeFrameRealtime(WaitForSecondsRealtime{c.seconds}, &time, &resumedAt), 1);
        } else {
            scheduler.Start(RecordResumeFrame(WaitForSeconds{c.seconds}, &time, &resumedAt), 1);
        }
        EXPECT_EQ(resumedAt, kNever) << "a wait never ends inside the yield";
        // The limit turns a wait that never ends into a returned kNever and a failed comparison
        // instead of a hang. The longest row needs 50 frames, so 500 leaves ample room.
        for (int i = 0; i < 500 && resumedAt == kNever; ++i) {
            Frame(c.frame);
        }
        return resumedAt;
    }
};

TEST_P(SecondsWaitTest, Scaled)
{
    EXPECT_EQ(RunUntilResumed(false), GetParam().resumesInFrame);
}

// The same expected frames hold here as in the scaled test because neither changes the time scale.
TEST_P(SecondsWaitTest, Realtime)
{
    EXPECT_EQ(RunUntilResumed(true), GetParam().resumesInFrame);
}

// In the JustPastAFrame row the clock reads 2.0 after four frames, short of 2.01, so the wait
// lasts until the fifth frame at 2.5. The two 0.02 rows guard against rounding: a sum that falls a
// hair short of the wait must not cost one more frame.
INSTANTIATE_TEST_SUITE_P(
    Waits, SecondsWaitTest,
    ::testing::Values(SecondsCase{"ZeroIsNextFrame", 0.0f, 0.5f, 1},
                      SecondsCase{"NegativeIsNextFrame", -2.0f, 0.5f, 1},
                      SecondsCase{"ShorterThanAFrame", 0.1f, 0.5f, 1},
                      // The clock reads 0.5, 1, 1.5, 2: the fourth frame reaches 2.
                      SecondsCase{"ResumesWhenTheClockReachesIt", 2.0f, 0.5f, 4},
                      SecondsCase{"JustPastAFrame", 2.01f, 0.5f, 5},
                      // Float frame times that sum to the wait end it in that frame.
                      SecondsCase{"FiftyFramesMakeOneSecond", 1.0f, 0.02f, 50},
                      SecondsCase{"FiveFramesMakeATenth", 0.1f, 0.02f, 5}),
    [](const ::testing::TestParamInfo<SecondsCase>& info) { return info.param.label; });

// NaN compares false with everything, so a plain test of the clock against the due time would
// never succeed and the routine would hang. The error is expected during Start, before any frame
// has run, so the capture has to exist by then.
TEST_F(RoutineWaitTest, NaNWaitIsLoggedAndResumesNextFrame)
{
    const LogCapture capture;
    int64_t resumedAt = kNever;
    scheduler.Start(RecordResumeFrame(WaitForSeconds{std::numeric_limits<float>::quiet_NaN()}, &time, &resumedAt), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    Frame(0.02f);
    EXPECT_EQ(resumedAt, 1);
}

// Real time reaches 1.0 in the second frame of 0.5 s, while the scaled clock stands still for all
// ten frames.
TEST_F(RoutineWaitTest, ScaledWaitsHoldAtTimeScaleZeroWhileRealtimeWaitsPass)
{
    int64_t scaled = kNever;
    int64_t realtime = kNever;
    int64_t zero = kNever;
    ASSERT_TRUE(time.SetTimeScale(0.0f));
    scheduler.Start(RecordResumeFrame(WaitForSeconds{1.0f}, &time, &scaled), 1);
    scheduler.Start(RecordResumeFrameRealtime(WaitForSecondsRealtime{1.0f}, &time, &realtime), 1);
    scheduler.Start(RecordResumeFrame(WaitForSeconds{0.0f}, &time, &zero), 1);
    for (int i = 0; i < 10; ++i) {
        Frame(0.5f);
    }
    EXPECT_EQ(zero, 1) << "a wait of 0 does not depend on the clock moving";
    EXPECT_EQ(realtime, 2);
    EXPECT_EQ(scaled, kNever);
    // The scaled wait still needs its whole second: frames 11 and 12 add 0.5 each, which gives 12.
    ASSERT_TRUE(time.SetTimeScale(1.0f));
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_EQ(scaled, 12);
}

// The condition is moved into the wait. The lambdas the tests pass may capture locals by
// reference, so those locals must live until the routine ends.
Routine WaitForCondition(std::function<bool()> condition, std::vector<std::string>* log)
{
    log->push_back("before");
    co_await WaitUntil{std::move(condition)};
    log->push_back("after");
}

TEST_F(RoutineWaitTest, WaitUntilIsFirstTestedInTheNextFramesResumePhase)
{
    int tests = 0;
    // The condition holds from the outset, so a test made too early would show up both in the
    // counter and as an early "after" in the log.
    bool open = true;
    scheduler.Start(WaitForCondition(
                        [&] {
                            ++tests;
                            return open;
                        },
                        &log),
                    1);
    EXPECT_EQ(tests, 0) << "never tested inside the yield";
    EXPECT_EQ(log, std::vector<std::string>{"before"});
    scheduler.ResumeDue();  // a second pass in the same frame still does not test it
    EXPECT_EQ(tests, 0);
    Frame(0.02f);
    EXPECT_EQ(tests, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after"}));
}

TEST_F(RoutineWaitTest, WaitUntilIsTestedEveryFrameUntilItHolds)
{
    int tests = 0;
    bool open = false;
    const RoutineHandle handle = scheduler.Start(WaitForCondition(
                                                     [&] {
                                                         ++tests;
                                                         return open;
                                                     },
                                                     &log),
                                                 1);
    ASSERT_TRUE(time.SetTimeScale(0.0f));  // conditions do not depend on the clock
    for (int i = 0; i < 3; ++i) {
        Frame(0.02f);
    }
    // One test per frame: three frames give three. The fourth finds the condition true, and the
    // routine runs to its end in that same frame, so its handle stops counting as running.
    EXPECT_EQ(tests, 3);
    EXPECT_TRUE(scheduler.Running(handle));
    open = true;
    Frame(0.02f);
    EXPECT_EQ(tests, 4);
    EXPECT_FALSE(scheduler.Running(handle));
    EXPECT_EQ(log.back(), "after");
}

// The exception takes the place of the wait's result, so the code after the co_await is not
// reached and log stops at "before". The scheduler has to catch it itself, or it would leave Frame
// and fail the test.
TEST_F(RoutineWaitTest, ThrowingConditionEndsOnlyItsRoutine)
{
    const LogCapture capture;
    std::vector<std::string> otherLog;
    const RoutineHandle bad =
        scheduler.Start(WaitForCondition([]() -> bool { throw std::runtime_error("sensor broke"); }, &log), 1);
    const RoutineHandle good = scheduler.Start(WaitForCondition([] { return true; }, &otherLog), 2);
    Frame(0.02f);
    EXPECT_FALSE(scheduler.Running(bad));
    EXPECT_FALSE(scheduler.Running(good));
    EXPECT_EQ(log, std::vector<std::string>{"before"});
    EXPECT_EQ(otherLog, (std::vector<std::string>{"before", "after"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "sensor broke"));
    EXPECT_EQ(scheduler.Count(), 0u);
}

// The wait comes before the record, so the first number stored belongs to the frame after the
// start, not to the frame of the start.
Routine CountFrames(const TimeState* time, std::vector<int64_t>* frames, int count)
{
    for (int i = 0; i < count; ++i) {
        co_await NextFrame{};
        frames->push_back(time->FrameCount());
    }
}

// The routine ends after its third record, so frames 4 and 5 add nothing. If an extra pass counted
// as a new frame, numbers would repeat, as in 1, 1, 2.
TEST_F(RoutineWaitTest, NextFrameResumesOncePerFrame)
{
    std::vector<int64_t> frames;
    scheduler.Start(CountFrames(&time, &frames, 3), 1);
    for (int i = 0; i < 5; ++i) {
        Frame(0.02f);
        scheduler.ResumeDue();  // extra passes within a frame change nothing
    }
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(RoutineWaitTest, RoutineStartedMidFrameWaitsForTheNextFramesPass)
{
    // Started during the each-frame steps, after the clock moved but before the resume
    // phase: its 0-s wait must not end in this frame's resume phase.
    std::vector<int64_t> frames;
    // Advance is called on its own to split the frame in two: the count is already 1 when the
    // routine starts, so the first number it may record is 2.
    time.Advance(0.02f);
    scheduler.Start(CountFrames(&time, &frames, 1), 1);
    scheduler.ResumeDue();
    EXPECT_TRUE(frames.empty());
    Frame(0.02f);
    EXPECT_EQ(frames, std::vector<int64_t>{2});
}

} // namespace
} // namespace engine
