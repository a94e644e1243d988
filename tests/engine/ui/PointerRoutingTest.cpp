/*
 * Feeds presses, moves and lifts to the UI system and checks which object receives each pointer
 * call. Down, Move and Up are followed by a Tick, which routes them, before results are read;
 * after Tap the log can be read at once. Record makes an object write its name and the call to
 * kit.log, so one vector shows both the receiver and the order across objects.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/log/Log.h"
#include "tests/engine/ui/UITestKit.h"

namespace engine::test {
namespace {

using Calls = std::vector<std::string>;

// Fails on the press call only, and stands beside a recorder on the same object to show that the
// failure stays contained.
class Throwing : public Behaviour, public IPointerDownHandler {
    ENGINE_COMPONENT(Throwing)
    void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("boom"); }
};

// Two boxes overlapping at the canvas centre (screen 270, 480).
class PointerRouting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A covers screen x 170..370 and B 220..420, both y 380..580. They share the centre, and B
        // is on top because it is created later.
        a = kit.Box("A", {0, 0}, {200, 200});
        b = kit.Box("B", {50, 0}, {200, 200});
        kit.Record(a);
        kit.Record(b);
        kit.world.Tick(kFrame);
    }
    UIWorld kit;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

TEST_F(PointerRouting, TheLaterSiblingIsOnTopAndSiblingOrderCanChangeIt)
{
    kit.Tap(270, 480);
    // Only the topmost box hears of the touch; nothing reaches A underneath. The exit comes last,
    // once the finger has lifted.
    EXPECT_EQ(kit.log, (Calls{"B:down", "B:up", "B:click", "B:exit"}));

    kit.log.clear();
    b->transform().SetSiblingIndex(0);
    kit.Tap(270, 480);
    EXPECT_EQ(kit.log, (Calls{"A:down", "A:up", "A:click", "A:exit"}));

    // Only A covers its left part.
    kit.log.clear();
    kit.Tap(200, 480);
    EXPECT_EQ(kit.log, (Calls{"A:down", "A:up", "A:click", "A:exit"}));
}

TEST(PointerRoutingAlone, ElementsThatTakeNoTouchLetThePointerThrough)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*change)(GameObject& top);
    };
    const Case cases[] = {
        {"raycast target off", [](GameObject& top) { top.GetComponent<Image>()->SetRaycastTarget(false); }},
        {"image disabled", [](GameObject& top) { top.GetComponent<Image>()->SetEnabled(false); }},
        {"object inactive", [](GameObject& top) { top.SetActive(false); }},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps one change from affecting the next. The two boxes
        // coincide, so only the change can let the touch through.
        UIWorld kit2;
        GameObject* under = kit2.Box("A", {0, 0}, {200, 200});
        GameObject* top = kit2.Box("B", {0, 0}, {200, 200});
        kit2.Record(under);
        kit2.Record(top);
        c.change(*top);
        kit2.world.Tick(kFrame);
        kit2.Tap(270, 480);
        EXPECT_EQ(kit2.log, (Calls{"A:down", "A:up", "A:click", "A:exit"})) << c.what;
    }
}

TEST_F(PointerRouting, EventsGoToTheNearestParentWithAHandler)
{
    // Centred at screen y 180 and reaching up to 280, the panel stays clear of A and B, which
    // begin at 380.
    GameObject* panel = kit.Box("Panel", {0, -300}, {300, 200});
    kit.Record(panel);
    // The icon gets no recorder, so it is hit first but has no handler, and the calls pass up to
    // the panel.
    GameObject* icon = kit.Box("Icon", {0, 0}, {50, 50}, &panel->transform());
    icon->GetComponent<Image>()->SetRaycastTarget(true);
    kit.world.Tick(kFrame);
    kit.Tap(270, 180); // the icon's centre
    EXPECT_EQ(kit.log, (Calls{"Panel:down", "Panel:up", "Panel:click", "Panel:exit"}));
    (void)icon;
}

TEST_F(PointerRouting, UpGoesToThePressedObjectAndClickNeedsTheSameObject)
{
    kit.Down(270, 480);
    kit.world.Tick(kFrame);
    // x 180 is inside A but left of B, which begins at 220.
    kit.Move(180, 480); // onto A only: B is left
    kit.Up(180, 480);
    kit.world.Tick(kFrame);
    // The drag and the lift still go to B, which was pressed, although the pointer is over A.
    // There is no click, because press and release hit different objects.
    EXPECT_EQ(kit.log, (Calls{"B:down", "B:exit", "B:drag", "B:up", "A:exit"}));

    const PointerRecorder* rb = b->GetComponent<PointerRecorder>();
    ASSERT_EQ(rb->data.size(), 4u);
    // B's own calls were down, exit, drag and up, so index 2 is the drag.
    const PointerEventData& drag = rb->data[2];
    EXPECT_EQ(drag.position, Vector2(180, 480));
    EXPECT_EQ(drag.pressPosition, Vector2(270, 480));
    EXPECT_EQ(drag.delta, Vector2(-90, 0));
}

TEST_F(PointerRouting, NothingIsHitOutsideEveryElementOrOnAScaledAwayOne)
{
    kit.Tap(20, 20);
    EXPECT_TRUE(kit.log.empty());
    // Zero on one axis is enough: the boxes have no width left to hit.
    a->transform().SetLocalScale({0, 1, 1});
    b->transform().SetLocalScale({0, 1, 1});
    kit.Tap(270, 480);
    EXPECT_TRUE(kit.log.empty());
}

TEST(PointerRoutingAlone, TurnedElementsAreHitWhereTheyAreDrawn)
{
    UIWorld kit2;
    GameObject* bar = kit2.Box("Bar", {0, 0}, {200, 20});
    kit2.Record(bar);
    bar->transform().SetLocalEulerAngles({0, 0, 90}); // now 20 wide, 200 tall
    kit2.world.Tick(kFrame);
    // 80 above the centre is within the turned bar's half length of 100, but would miss the
    // unturned one, which reaches only 10.
    kit2.Tap(270, 560);
    EXPECT_EQ(kit2.log.size(), 4u);
    kit2.log.clear();
    // 80 to the right is the reverse: inside the unturned bar, outside the turned one.
    kit2.Tap(350, 480);
    EXPECT_TRUE(kit2.log.empty());
}

TEST_F(PointerRouting, AnExceptionInOneHandlerIsLoggedAndRoutingGoesOn)
{
    b->AddComponent<Throwing>();
    LogCapture capture;
    kit.Tap(270, 480);
    EXPECT_TRUE(capture.Contains("boom"));
    // The recorder on the same object still gets its down, and the up and click follow as usual.
    EXPECT_EQ(kit.log, (Calls{"B:down", "B:up", "B:click", "B:exit"}));
}

// Notes where the input layer says the pointer is when each call comes.
class PositionReader : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    ENGINE_COMPONENT(PositionReader)
public:
    std::vector<Vector2> seen;
    // Reads the input layer and not the event data, since it is the former that has to match each
    // call.
    void OnPointerDown(const PointerEventData&) override { seen.push_back(Input::MousePosition()); }
    void OnPointerUp(const PointerEventData&) override { seen.push_back(Input::MousePosition()); }
};

// A press, a slide and a lift in one frame (a quick flick): each handler reads
// the pointer where its own happening was, and after routing the pointer reads
// where the frame left it.
TEST(PointerRoutingAlone, HandlersReadThePointerWhereTheirHappeningWas)
{
    UIWorld kit;
    GameObject* pad = kit.Box("Pad", {0, 0}, {400, 400});
    PositionReader* reader = pad->AddComponent<PositionReader>();
    kit.world.Tick(kFrame);
    kit.Down(200, 400);
    kit.Move(260, 430);
    kit.Up(300, 450);
    kit.Move(320, 460);
    // All four inputs are routed in this single frame.
    kit.world.Tick(kFrame);
    // The move to (260, 430) leaves no entry, because the reader handles only down and up.
    EXPECT_EQ(reader->seen, (std::vector<Vector2>{{200, 400}, {300, 450}}));
    EXPECT_EQ(Input::MousePosition(), Vector2(320, 460));
}

} // namespace
} // namespace engine::test
