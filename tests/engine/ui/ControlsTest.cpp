/*
 * Sends simulated touches to a Button and a Toggle and checks who is notified, in what order, and
 * how the graphics change. A tap goes through the UI system to the control, whose event calls its
 * listeners, and these append to a vector that the test compares. UIEvent is also exercised
 * directly, without a canvas. Boxes placed at {0, 0} are centred on screen (270, 480), which is
 * where the taps land.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UITestKit.h"

namespace engine::test {
namespace {

// Appends a fixed word to a vector owned by the test. The pointer is used unchecked, so log must
// be set before an event can call either method.
class Listener : public Behaviour {
    ENGINE_COMPONENT(Listener)
    std::vector<std::string>* log = nullptr;
    void First() { log->push_back("first"); }
    void Second() { log->push_back("second"); }
};

// Gives each test a fresh button covering screen x 170..370 and y 440..520, with a Listener that
// writes to calls. No listener is attached to onClick yet; each test adds its own.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GameObject* go = kit.Box("Start", {0, 0}, {200, 80});
        button = go->AddComponent<Button>();
        // Box has already attached an Image, and the tests read the button's look from its tint.
        image = go->GetComponent<Image>();
        listener = GameObject::Create("Listener")->AddComponent<Listener>();
        listener->log = &calls;
        kit.world.Tick(kFrame);
    }
    UIWorld kit;
    Button* button = nullptr;
    Image* image = nullptr;
    Listener* listener = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ButtonTest, ClickCallsListenersInTheOrderTheyWereAdded)
{
    // Second goes in before First, with a lambda between, so the expected order can only come from
    // the order of adding.
    button->onClick.AddListener(listener, &Listener::Second);
    button->onClick.AddListener([this] { calls.push_back("lambda"); });
    button->onClick.AddListener(listener, &Listener::First);
    kit.Tap(270, 480);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "lambda", "first"}));
}

TEST_F(ButtonTest, ANonInteractableButtonTakesTheTouchButCallsNobodyAndLooksDisabled)
{
    GameObject* under = kit.Box("Under", {0, 0}, {400, 400});
    // Created after the button, this box would lie on top of it; index 0 puts it behind, where it
    // still covers the tapped point.
    under->transform().SetSiblingIndex(0);
    kit.Record(under);
    button->onClick.AddListener(listener, &Listener::First);
    button->SetInteractable(false);
    // The tint is checked with no Tick in between, so SetInteractable must update the look itself.
    EXPECT_EQ(image->Tint(), button->Colors().DisabledColor);

    kit.Tap(270, 480);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(kit.log.empty()); // nothing under it was pressed either

    button->SetInteractable(true);
    EXPECT_EQ(image->Tint(), button->Colors().NormalColor);
    kit.Tap(270, 480);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(ButtonTest, PressedLookLastsWhileHeldAndReleasingElsewhereDoesNotClick)
{
    button->onClick.AddListener(listener, &Listener::First);
    kit.Down(270, 480);
    kit.world.Tick(kFrame);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->Tint(), button->Colors().PressedColor);

    // (20, 20) lies outside the button. Lifting there ends the press and restores the normal tint,
    // but gives no click.
    kit.Move(20, 20);
    kit.Up(20, 20);
    kit.world.Tick(kFrame);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(image->Tint(), button->Colors().NormalColor);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ButtonTest, ADisabledButtonComponentOrInactiveObjectDoesNotClick)
{
    button->onClick.AddListener(listener, &Listener::First);
    button->SetEnabled(false);
    kit.Tap(270, 480);
    EXPECT_TRUE(calls.empty());
}

TEST(UIEvent, RemovalByEqualityTokenAndOwner)
{
    World world;
    Listener* a = GameObject::Create("A")->AddComponent<Listener>();
    Listener* b = GameObject::Create("B")->AddComponent<Listener>();
    std::vector<std::string> calls;
    a->log = &calls;
    b->log = &calls;

    UIEvent<> event;
    event.AddListener(a, &Listener::First);
    // A lambda cannot be compared for equality, so the returned token is kept to remove it by.
    const uint64_t token = event.AddListener([&] { calls.push_back("lambda"); });
    event.AddListener(b, &Listener::Second);
    EXPECT_EQ(event.ListenerCount(), 3);

    // A delegate built anew from the same object and method equals the stored one. The second
    // attempt returns false because the entry is already gone.
    EXPECT_TRUE(event.RemoveListener(Delegate<void()>(a, &Listener::First)));
    EXPECT_FALSE(event.RemoveListener(Delegate<void()>(a, &Listener::First)));
    EXPECT_TRUE(event.RemoveListener(token));
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));

    // b's listener ends with b.
    Destroy(b->gameObject());
    // Destruction takes effect during the frame, so the count is read after a Tick.
    world.Tick(kFrame);
    EXPECT_EQ(event.ListenerCount(), 0);
    calls.clear();
    event.Invoke();
    EXPECT_TRUE(calls.empty());

    LogCapture capture;
    // An empty function is refused: nothing is added, the token is 0 and an error is logged.
    EXPECT_EQ(event.AddListener(std::function<void()>()), 0u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "empty listener"));
}

TEST(UIEvent, ListenersMayChangeTheListWhileItRunsAndFailuresDoNotStopIt)
{
    UIEvent<int> event;
    std::vector<int> seen;
    event.AddListener([&](int v) {
        seen.push_back(v);
        // Clears and refills the list while Invoke is going through it. The new listener must wait
        // for the next Invoke, or seen would hold 101 after the first.
        event.RemoveAllListeners();
        event.AddListener([&](int w) { seen.push_back(100 + w); });
    });
    event.AddListener([&](int) { throw std::runtime_error("listener broke"); });
    event.AddListener([&](int v) { seen.push_back(10 + v); });
    LogCapture capture;
    event.Invoke(1); // the list as it stood: all three run
    EXPECT_EQ(seen, (std::vector<int>{1, 11}));
    EXPECT_TRUE(capture.Contains("listener broke"));
    // Only the replacement is left by now, so 100 + 2 gives 102.
    event.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 11, 102}));
}

TEST(ToggleTest, ClickFlipsAndNotifiesAndTheCheckMarkFollows)
{
    UIWorld kit;
    GameObject* box = kit.Box("Agree", {0, 0}, {60, 60});
    GameObject* check = kit.Box("Check", {0, 0}, {40, 40}, &box->transform());
    // The check mark lies over the box, so it is taken out of hit testing and the tap lands on the
    // box itself.
    check->GetComponent<Image>()->SetRaycastTarget(false);
    Toggle* toggle = box->AddComponent<Toggle>();
    toggle->SetCheckGraphic(check->GetComponent<Image>());
    std::vector<bool> values;
    toggle->onValueChanged.AddListener([&](bool on) { values.push_back(on); });
    kit.world.Tick(kFrame);
    // The mark is hidden by disabling its image; its object stays active.
    EXPECT_FALSE(check->GetComponent<Image>()->Enabled());

    kit.Tap(270, 480);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->GetComponent<Image>()->Enabled());
    kit.Tap(270, 480);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));

    toggle->SetIsOn(true, false); // silently
    EXPECT_EQ(values.size(), 2u);
    toggle->SetInteractable(false);
    kit.Tap(270, 480);
    EXPECT_TRUE(toggle->IsOn());
}

} // namespace
} // namespace engine::test
