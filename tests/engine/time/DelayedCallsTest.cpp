/*
 * Labelled callbacks are scheduled, the clock is moved, and the order in which the labels arrive
 * in one list is compared with the expected order. A frame advances the clock first and then runs
 * what is due, so a call runs in the very frame whose clock reaches its due time. Every call
 * belongs to an owner number and may carry a name; both serve to find and cancel it. The list is
 * not cleared between frames, so expectations are cumulative.
 */
#include "engine/time/DelayedCalls.h"
#include "engine/time/TimeState.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

class DelayedCallsTest : public ::testing::Test {
protected:
    void Frame(float dt)
    {
        time.Advance(dt);
        calls.RunDue();
    }
    // The text is copied into the closure, but the list is reached through this, so the closure
    // must not run after the fixture is gone.
    std::function<void()> Record(std::string text)
    {
        return [this, text] { ran.push_back(text); };
    }

    TimeState time;
    // Built from time, so it has to be declared after it: members are constructed in order of
    // declaration and destroyed in reverse.
    DelayedCalls calls{time};
    std::vector<std::string> ran;
};

// The calls are scheduled out of due order on purpose. "a" and "b" share a due time and keep their
// scheduling order although their owners differ. "negative" runs after "now", so a delay of -3
// counts as 0 and does not sort earlier.
TEST_F(DelayedCallsTest, RunInDueOrderWithTiesInSchedulingOrder)
{
    ASSERT_TRUE(calls.Schedule(1, Record("c@1.0"), 1.0f));
    ASSERT_TRUE(calls.Schedule(2, Record("a@0.5"), 0.5f));
    ASSERT_TRUE(calls.Schedule(1, Record("b@0.5"), 0.5f));
    ASSERT_TRUE(calls.Schedule(2, Record("now"), 0.0f));
    ASSERT_TRUE(calls.Schedule(2, Record("negative"), -3.0f));
    ASSERT_TRUE(calls.Schedule(1, Record("d@1.5"), 1.5f));

    struct Step {
        float dt;
        std::vector<std::string> expected;
    };
    // The clock reads 0.25, 0.5, 0.75 and then 1.75, so the third frame adds nothing and the
    // fourth passes both 1.0 and 1.5.
    const std::vector<Step> steps = {
        {0.25f, {"now", "negative"}},
        {0.25f, {"now", "negative", "a@0.5", "b@0.5"}},
        {0.25f, {"now", "negative", "a@0.5", "b@0.5"}},
        // One long frame passing two due times runs both, earlier first.
        {1.0f, {"now", "negative", "a@0.5", "b@0.5", "c@1.0", "d@1.5"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Frame(steps[i].dt);
        EXPECT_EQ(ran, steps[i].expected) << "frame " << i + 1;
    }
    EXPECT_EQ(calls.Count(), 0u);
}

TEST_F(DelayedCallsTest, FloatFramesSummingToTheDelayRunItInThatFrame)
{
    ASSERT_TRUE(calls.Schedule(1, Record("x"), 0.1f));
    // Four frames reach only about 0.08. The fifth should reach 0.1, and rounding in the float sum
    // must not push the call into a sixth.
    for (int frame = 1; frame <= 4; ++frame) {
        Frame(0.02f);
    }
    EXPECT_TRUE(ran.empty());
    Frame(0.02f);
    EXPECT_EQ(ran, std::vector<std::string>{"x"});
}

TEST_F(DelayedCallsTest, CancelByOwnerAndByName)
{
    ASSERT_TRUE(calls.Schedule(1, Record("1:Fire"), 0.5f, "Fire"));
    ASSERT_TRUE(calls.Schedule(1, Record("1:Fire again"), 0.7f, "Fire"));
    ASSERT_TRUE(calls.Schedule(1, Record("1:Reload"), 0.5f, "Reload"));
    ASSERT_TRUE(calls.Schedule(2, Record("2:Fire"), 0.5f, "Fire"));
    ASSERT_TRUE(calls.Schedule(3, Record("3:anon"), 0.5f));

    EXPECT_TRUE(calls.IsInvoking(1, "Fire"));
    // Cancelling by name removes both of owner 1's "Fire" calls, not just the first. With owner
    // 3's call gone too, two of the five remain.
    calls.Cancel(1, "Fire");
    EXPECT_FALSE(calls.IsInvoking(1, "Fire"));
    EXPECT_TRUE(calls.IsInvoking(1, "Reload"));
    EXPECT_TRUE(calls.IsInvoking(2, "Fire"));  // another owner's call of that name stays

    calls.CancelAll(3);
    EXPECT_FALSE(calls.IsInvoking(3));
    calls.Cancel(4, "Nothing");  // nothing there: no effect
    EXPECT_EQ(calls.Count(), 2u);

    Frame(1.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"1:Reload", "2:Fire"}));
    EXPECT_FALSE(calls.IsInvoking(1));
}

TEST_F(DelayedCallsTest, CallsMayScheduleAndCancelWhileRunning)
{
    // "first" schedules a follow-up with no delay: it waits for the next run, so a call
    // that re-arms itself cannot spin. It also cancels "victim", due in the same batch.
    ASSERT_TRUE(calls.Schedule(
        1,
        [this] {
            ran.push_back("first");
            EXPECT_TRUE(calls.Schedule(1, Record("follow-up"), 0.0f));
            calls.Cancel(2, "Victim");
            EXPECT_FALSE(calls.IsInvoking(2, "Victim"));
        },
        0.0f));
    // This call is already due when "first" cancels it, so the run has to honour cancellations
    // made during the batch instead of working through a fixed list.
    ASSERT_TRUE(calls.Schedule(2, Record("victim"), 0.0f, "Victim"));
    ASSERT_TRUE(calls.Schedule(3, Record("bystander"), 0.0f));
    ASSERT_TRUE(calls.Schedule(
        3,
        [this] {
            ran.push_back("clearer");
            // "bystander" has the same owner but has already run, so only "after clearer" is
            // dropped. The closure doing the cancelling must stay alive until it returns.
            calls.CancelAll(3);  // cancels its own owner's later calls, itself already running
        },
        0.0f));
    ASSERT_TRUE(calls.Schedule(3, Record("after clearer"), 0.0f));

    Frame(0.02f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "bystander", "clearer"}));
    // Owner 1's remaining call is the follow-up, scheduled during the run and still waiting for
    // the next one.
    EXPECT_TRUE(calls.IsInvoking(1));
    Frame(0.02f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "bystander", "clearer", "follow-up"}));
    EXPECT_EQ(calls.Count(), 0u);
}

TEST_F(DelayedCallsTest, ThrowingCallIsLoggedAndTheRestRun)
{
    // The describer turns an owner number into readable text for the error message, so owner 7
    // shows up as "Turret#7" next to the call's name and the exception's text.
    calls.SetOwnerDescriber([](uint64_t id) { return "Turret#" + std::to_string(id); });
    ASSERT_TRUE(calls.Schedule(7, [] { throw std::runtime_error("jammed"); }, 0.0f, "Fire"));
    ASSERT_TRUE(calls.Schedule(8, Record("next"), 0.0f));
    const LogCapture capture;
    Frame(0.02f);
    EXPECT_EQ(ran, std::vector<std::string>{"next"});
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "jammed"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Turret#7"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"Fire\""));
}

TEST_F(DelayedCallsTest, HoldsWhileTimeIsStopped)
{
    ASSERT_TRUE(calls.Schedule(1, Record("x"), 0.5f));
    ASSERT_TRUE(time.SetTimeScale(0.0f));
    // Ten frames of 0.5 s pass with the scaled clock stopped and none of that time counts; the
    // single frame after the restart supplies the whole delay.
    for (int i = 0; i < 10; ++i) {
        Frame(0.5f);
    }
    EXPECT_TRUE(ran.empty());
    ASSERT_TRUE(time.SetTimeScale(1.0f));
    Frame(0.5f);
    EXPECT_EQ(ran, std::vector<std::string>{"x"});
}

TEST_F(DelayedCallsTest, RefusesEmptyCallsAndNonFiniteDelays)
{
    const LogCapture capture;
    // The braces make an empty std::function, which would throw when called. A NaN due time cannot
    // be ordered against others and an infinite one would never arrive. Each refusal logs one
    // error and leaves nothing pending.
    EXPECT_FALSE(calls.Schedule(1, {}, 1.0f, "Empty"));
    EXPECT_FALSE(calls.Schedule(1, Record("nan"), std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(calls.Schedule(1, Record("inf"), std::numeric_limits<float>::infinity()));
    EXPECT_EQ(capture.Count(LogLevel::Error), 3u);
    EXPECT_EQ(calls.Count(), 0u);
    EXPECT_FALSE(calls.IsInvoking(1));
}

} // namespace
} // namespace engine
