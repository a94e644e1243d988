/*
 * Checks when a write to an observable calls its handlers, in which order, and how a registration
 * ends: by token, or with the object that owns it. Handlers record what they hear in locals
 * captured by reference, so the expected lists prove order and count together. Later tests change
 * the list, write again or throw from inside a handler.
 */
#include "engine/observable/Observable.h"

#include "engine/core/Core.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Observable, NotifiesOnChangeOnlyInRegistrationOrder)
{
    // Starts at 0, which is why writing 0 below is no change.
    ObservableInt gold;
    std::vector<std::string> calls;
    gold.Register([&](int v) { calls.push_back("a" + std::to_string(v)); });
    gold.Register([&](int v) { calls.push_back("b" + std::to_string(v)); });
    gold.Register([&](int v) { calls.push_back("c" + std::to_string(v)); });

    gold.SetValue(0);
    EXPECT_TRUE(calls.empty()) << "writing the current value calls nothing";
    gold = 120;
    EXPECT_EQ(calls, (std::vector<std::string>{"a120", "b120", "c120"}));
    EXPECT_EQ(gold.Value(), 120);
    gold = 120;
    EXPECT_EQ(calls.size(), 3u);
    // The step to 125 calls all three handlers and the step by 0 calls none, so the total goes
    // from 3 to 6.
    gold += 5;
    gold -= 0;
    EXPECT_EQ(calls.back(), "c125");
    EXPECT_EQ(calls.size(), 6u);

    ObservableFloat exp(1.5f);
    int heard = 0;
    exp.Register([&](float) { ++heard; });
    exp = 1.5f;
    // Changes from 1.5, the first call heard. Of the writes after it only the first NAN counts,
    // which makes two.
    exp = -0.0f;
    exp = 0.0f; // equal to -0
    exp = NAN;
    exp = NAN; // NaN counts as the same value, not as a change each time
    EXPECT_EQ(heard, 2);
    EXPECT_TRUE(std::isnan(exp.Value()));
}

// Gold from a coin worth 2147483647, twice, stays at the top instead of wrapping to a debt.
TEST(Observable, IntegerStepsStopAtTheLimits)
{
    ObservableInt gold;
    std::vector<int> heard;
    const ObserverToken token = gold.Register([&](int value) { heard.push_back(value); });
    gold += INT_MAX;
    // Already at the top, so the clamped result equals the current value and nobody is called.
    gold += INT_MAX;
    EXPECT_EQ(gold.Value(), INT_MAX);
    gold = INT_MIN + 3;
    // Would land 7 below INT_MIN, so it stops there.
    gold -= 10;
    EXPECT_EQ(gold.Value(), INT_MIN);
    // INT_MIN has no positive counterpart in int, so this step cannot be done by adding the
    // negated amount.
    gold -= INT_MIN;
    EXPECT_EQ(gold.Value(), 0) << "subtracting the lowest value from itself";
    EXPECT_EQ(heard, (std::vector<int>{INT_MAX, INT_MIN + 3, INT_MIN, 0})) << "a step that changes nothing is not heard";
    gold.Unregister(token);
}

TEST(Observable, TokensUnregisterAndEmptyHandlersAreRefused)
{
    ObservableInt keys;
    int a = 0;
    int b = 0;
    const ObserverToken ta = keys.Register([&](int) { ++a; });
    keys.Register([&](int) { ++b; });
    EXPECT_TRUE(keys.Unregister(ta));
    EXPECT_FALSE(keys.Unregister(ta)) << "a second unregister changes nothing";
    // A default token names no registration, so the handler for b must survive this call.
    EXPECT_FALSE(keys.Unregister(ObserverToken{}));
    keys = 1;
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);

    // Must exist before the refused Register, so that the error is captured.
    const LogCapture capture;
    const ObserverToken none = keys.Register(ObservableInt::Handler{});
    EXPECT_FALSE(none);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_EQ(keys.HandlerCount(), 1u);
    keys = 2; // must not call the refused empty handler
    EXPECT_EQ(b, 2);
}

TEST(Observable, HandlersChangingTheListDuringANotification)
{
    ObservableInt value;
    std::vector<std::string> calls;
    // Declared ahead of the handlers, which capture them by reference. They are filled in before
    // the first write, so a running handler reads valid tokens.
    ObserverToken second;
    ObserverToken self;
    value.Register([&](int v) {
        calls.push_back("first" + std::to_string(v));
        // Limits the list change to the first write; otherwise the write of 2 would register
        // another late handler.
        if (v == 1) {
            value.Unregister(second); // removed before its turn: not called
            value.Register([&](int w) { calls.push_back("late" + std::to_string(w)); });
        }
    });
    second = value.Register([&](int v) { calls.push_back("second" + std::to_string(v)); });
    self = value.Register([&](int v) {
        calls.push_back("self" + std::to_string(v));
        value.Unregister(self); // removing itself while running is safe
    });
    // The first handler drops the second and adds the late one, which has to wait for the next
    // write. The self handler then runs and removes itself, leaving first and late for the write
    // of 2.
    value = 1;
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "self1"}));
    calls.clear();
    value = 2;
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late2"}));
}

TEST(Observable, NestedWriteEndsTheOuterNotification)
{
    ObservableInt gold;
    std::vector<int> first;
    std::vector<int> second;
    gold.Register([&](int v) {
        first.push_back(v);
        if (v < 0) {
            // Runs a whole notification inside the outer one: both handlers hear 0, then the outer
            // one ends before second gets -5. The v < 0 test keeps the inner call from writing
            // again.
            gold = 0; // clamps
        }
    });
    gold.Register([&](int v) { second.push_back(v); });
    gold = -5;
    EXPECT_EQ(first, (std::vector<int>{-5, 0}));
    EXPECT_EQ(second, (std::vector<int>{0})) << "no listener is left holding the stale value";
    EXPECT_EQ(gold.Value(), 0);
}

TEST(Observable, ThrowingHandlerIsLoggedAndTheOthersStillHear)
{
    ObservableFloat exp;
    int after = 0;
    // Registered first, so the throw comes before the counting handler has had its turn.
    exp.Register([](float) { throw std::runtime_error("broken listener"); });
    exp.Register([&](float) { ++after; });
    const LogCapture capture;
    exp = 3.0f;
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken listener"));
}

TEST(Observable, RegistrationEndsWithItsOwner)
{
    World world;
    ObservableInt gold;
    GameObject* hud = GameObject::Create("Hud");
    GameObject* card = GameObject::Create("Card");
    std::vector<std::string> calls;
    // The object passed last ties the registration to its life; the "forever" handler has none and
    // outlasts both frames.
    gold.Register([&](int) { calls.push_back("hud"); }, *hud);
    gold.Register([&](int) { calls.push_back("card"); }, *card);
    gold.Register([&](int) { calls.push_back("forever"); });
    EXPECT_EQ(gold.HandlerCount(), 3u);

    // An ordinary frame with no destroy must leave all three registrations in place.
    world.Tick(0.02f);
    gold = 1;
    EXPECT_EQ(calls, (std::vector<std::string>{"hud", "card", "forever"}));

    calls.clear();
    Destroy(hud);
    gold = 2; // the destroy takes effect at the end of the frame: still called now
    EXPECT_EQ(calls, (std::vector<std::string>{"hud", "card", "forever"}));

    world.Tick(0.02f);
    calls.clear();
    gold = 3;
    EXPECT_EQ(calls, (std::vector<std::string>{"card", "forever"}));
    EXPECT_EQ(gold.HandlerCount(), 2u);

    // A new object in the freed memory does not revive the old registration.
    GameObject* other = GameObject::Create("Other");
    gold.Register([&](int) { calls.push_back("other"); }, *other);
    calls.clear();
    gold = 4;
    // The hud handler was registered first, so if it came back its entry would head this list.
    EXPECT_EQ(calls, (std::vector<std::string>{"card", "forever", "other"}));
}

} // namespace
} // namespace engine
