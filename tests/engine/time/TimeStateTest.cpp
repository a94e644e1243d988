/*
 * Frame lengths are fed to a clock object, and its scaled time, unscaled time and number of fixed
 * steps owed are checked. Advance opens each frame, and the step count read afterwards belongs to
 * that frame. Some tests ask the object directly; others go through static functions that read
 * whichever state is current. A scope object makes a state current for the length of a block and
 * then restores the previous one, so it must exist before the static calls.
 */
#include "engine/time/Time.h"
#include "engine/time/TimeState.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

// The frame length is in unscaled seconds; what builds up toward the next step is frame times
// scale. The length of steps also sets how many frames are run.
struct FixedStepCase {
    const char* label;
    float frame;
    float scale;
    std::vector<int> steps;  // fixed steps due in each successive frame
};

class FixedStepCaseTest : public ::testing::TestWithParam<FixedStepCase> {};

TEST_P(FixedStepCaseTest, StepsDuePerFrame)
{
    const FixedStepCase& c = GetParam();
    // Each row gets its own clock, so no remainder carries over from another row.
    TimeState time;
    ASSERT_TRUE(time.SetTimeScale(c.scale));
    std::vector<int> got;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        time.Advance(c.frame);
        got.push_back(time.FixedStepsDue());
    }
    EXPECT_EQ(got, c.steps);
}

// With steps of 0.02 s, the half-speed row gains 0.04 * 0.5 = 0.02 per frame and so owes one step,
// while the double-speed row gains 0.04 and owes two.
INSTANTIATE_TEST_SUITE_P(
    Accumulator, FixedStepCaseTest,
    ::testing::Values(
        FixedStepCase{"OneStepAFrame", 0.02f, 1.0f, {1, 1, 1, 1}},
        // 0.05 runs two steps and carries 0.01, which the next frame turns into a third.
        FixedStepCase{"CarriesTheRest", 0.05f, 1.0f, {2, 3, 2, 3, 2, 3}},
        FixedStepCase{"ShortFramesSkip", 0.01f, 1.0f, {0, 1, 0, 1}},
        FixedStepCase{"NoneWhilePaused", 0.05f, 0.0f, {0, 0, 0, 0}},
        FixedStepCase{"HalfSpeed", 0.04f, 0.5f, {1, 1, 1}},
        FixedStepCase{"DoubleSpeed", 0.02f, 2.0f, {2, 2, 2}},
        // A one-second hitch owes fifty steps; running them all would make the next frame
        // slower still, so the count is capped and the debt dropped.
        FixedStepCase{"LongFrameCapped", 1.0f, 1.0f,
                      {TimeState::kMaxFixedStepsPerFrame, TimeState::kMaxFixedStepsPerFrame}}),
    [](const ::testing::TestParamInfo<FixedStepCase>& info) { return info.param.label; });

// The count is not read after the long frame, so the surplus has to be dropped in Advance itself
// and not by whoever asks for it. The next 0.02 s then owes exactly one step.
TEST(FixedStepTest, LongFrameLeavesNoDebtBehind)
{
    TimeState time;
    time.Advance(1.0f);
    time.Advance(0.02f);
    EXPECT_EQ(time.FixedStepsDue(), 1);
}

TEST(FixedStepTest, StepsKeepPaceWithTheScaledClock)
{
    // Whenever the scaled clock has reached a whole number of steps, exactly that many
    // have run: float sums falling a hair short must not hold a step back a frame.
    struct Case {
        float frame;
        float scale;
        int frames;
        int steps;
    };
    // Expected totals are frame * scale * frames / 0.02. For the second row, 0.02 * 0.7 * 10 =
    // 0.14 s, which makes 7 steps. The 1000-frame row shows that rounding errors do not pile up
    // into a lost or extra step.
    const Case cases[] = {
        {0.05f, 1.0f, 200, 500},  // 10 s
        {0.02f, 0.7f, 10, 7},     // 0.14 s of game time
        {0.02f, 0.7f, 1000, 700},
        {0.02f, 0.1f, 30, 3},
    };
    for (const Case& c : cases) {
        TimeState time;
        ASSERT_TRUE(time.SetTimeScale(c.scale));
        int total = 0;
        for (int i = 0; i < c.frames; ++i) {
            time.Advance(c.frame);
            total += time.FixedStepsDue();
        }
        EXPECT_EQ(total, c.steps) << c.frame << " s frames at scale " << c.scale << " for " << c.frames;
    }
}

TEST(TimeStateTest, DeltaTimeReadsFixedStepInsideOne)
{
    TimeState time;
    const CurrentTimeScope scope(time);
    time.Advance(0.05f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
    EXPECT_FALSE(Time::InFixedStep());
    // Between Begin and End, DeltaTime gives the step length of 0.02 instead of the frame's 0.05,
    // so code that multiplies by it works in both places. The calls must be paired, or later reads
    // in the frame would still see the step.
    time.BeginFixedStep();
    EXPECT_TRUE(Time::InFixedStep());
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    time.EndFixedStep();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
}

TEST(TimeStateTest, ScaledClockStopsAtScaleZeroWhileRealTimeRuns)
{
    TimeState time;
    const CurrentTimeScope scope(time);
    time.Advance(0.5f);
    ASSERT_TRUE(Time::SetTimeScale(0.0f));
    time.Advance(0.5f);
    time.Advance(0.5f);
    // Only the first frame ran at scale 1, so the scaled clock stays at 0.5 while the unscaled one
    // has counted all three frames, 1.5 s.
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.5f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 1.5f);
    EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 1.5f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.5f);
    EXPECT_EQ(Time::FrameCount(), 3);
    // A new scale applies from the next Advance and does not rescale time already counted: 0.5 * 2
    // = 1.0 is added to 0.5, giving 1.5.
    ASSERT_TRUE(Time::SetTimeScale(2.0f));
    time.Advance(0.5f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f);
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 1.5f);
}

TEST(TimeStateTest, BadTimeScalesAreRefusedAndChangeNothing)
{
    // -0.0001 checks that a tiny negative is not rounded to a pause. NaN needs its own test in the
    // clock, since a comparison such as scale < 0 is false for it.
    const float bad[] = {-1.0f, -0.0001f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    TimeState time;
    const CurrentTimeScope scope(time);
    ASSERT_TRUE(Time::SetTimeScale(0.5f));
    for (const float scale : bad) {
        // A new capture for every value keeps the expected count at one error each.
        const LogCapture capture;
        EXPECT_FALSE(Time::SetTimeScale(scale)) << scale;
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << scale;
        EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f) << scale;
    }
}

// A bad length still counts as a frame, so the frame number moves on while both clocks stay put.
// The refusal has to come before the sum: one NaN added to a clock would stay in it for good.
TEST(TimeStateTest, BadFrameDeltasCountAsNoTime)
{
    const float bad[] = {-0.02f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (const float delta : bad) {
        TimeState time;
        const LogCapture capture;
        time.Advance(delta);
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << delta;
        EXPECT_EQ(time.FrameCount(), 1) << delta;
        EXPECT_EQ(time.TimeSinceStart(), 0.0f) << delta;
        EXPECT_EQ(time.UnscaledTime(), 0.0f) << delta;
        EXPECT_EQ(time.FixedStepsDue(), 0) << delta;
    }
}

TEST(TimeStateTest, StaticsFollowTheCurrentStateAndForgetADeadOne)
{
    TimeState::SetCurrent(nullptr);
    // The address is kept because the later checks compare identity: with no state set, Current
    // must return this same object each time.
    TimeState& fallback = TimeState::Current();
    {
        TimeState time;
        // Set by hand rather than through a scope, so nothing restores the old state when the
        // block ends; the state's own destructor has to withdraw it.
        TimeState::SetCurrent(&time);
        time.Advance(0.25f);
        EXPECT_EQ(&TimeState::Current(), &time);
        EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.25f);
    }
    // The state went away while current: the statics fall back instead of dangling.
    EXPECT_EQ(&TimeState::Current(), &fallback);

    // Nested scopes must unwind one level at a time: leaving the inner block brings back outer,
    // and only leaving the outer block returns to the fallback.
    TimeState outer;
    TimeState inner;
    {
        const CurrentTimeScope a(outer);
        {
            const CurrentTimeScope b(inner);
            EXPECT_EQ(&TimeState::Current(), &inner);
        }
        EXPECT_EQ(&TimeState::Current(), &outer);
    }
    EXPECT_EQ(&TimeState::Current(), &fallback);
}

} // namespace
} // namespace engine
