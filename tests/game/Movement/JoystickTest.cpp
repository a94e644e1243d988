#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "game/UI/JoyPanel.h"
#include "game/Utils/UIDragUtils.h"
#include "tests/game/Movement/MovementFixture.h"

namespace game::movetest {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(GAME_SOURCE_DIR) / "assets";

// The game's joystick template opened on the canvas, and the player.
class JoystickTest : public ::testing::Test, public MovementFixture {
protected:
    JoystickTest() : db(kAssets)
    {
        db.MakeCurrent();
        const GameObject* joyTemplate = db.LoadTemplate("templates/ui/JoyPanel.json");
        EXPECT_NE(joyTemplate, nullptr) << (db.Errors().empty() ? "" : db.Errors()[0].what());
        if (joyTemplate == nullptr) return;
        joyObject = joyTemplate->GetComponent<JoyPanel>()->CreatePanel();
        joy = joyObject->GetComponent<JoyPanel>();
        base = &joyObject->transform().Find("Node/Base")->gameObject();
        knob = &joyObject->transform().Find("Node/Base/Knob")->gameObject();
        player = Player();
        Tick(); // everyone's first frame
    }

    Vector3 Velocity() const { return player->GetComponent<Rigidbody>()->Velocity(); }

    // The finger goes down, moves or lifts at a screen point, then `frames` frames pass.
    void Press(float x, float y, int frames = 1)
    {
        Input::InjectPointerDown(x, y);
        Tick(frames);
    }
    void MoveTo(float x, float y, int frames = 1)
    {
        Input::InjectPointerMove(x, y);
        Tick(frames);
    }
    void Lift(float x, float y, int frames = 1)
    {
        Input::InjectPointerUp(x, y);
        Tick(frames);
    }

    AssetDatabase db; // outlives the world: it holds the template
    GameObject* joyObject = nullptr;
    JoyPanel* joy = nullptr;
    GameObject* base = nullptr;
    GameObject* knob = nullptr;
    PlayerMove* player = nullptr;
};

TEST_F(JoystickTest, TemplateOpensReadyAndBroadcastsEveryPhysicsStep)
{
    ASSERT_NE(joy, nullptr);
    EXPECT_TRUE(joy->IsOpened());
    EXPECT_TRUE(joy->AcceptInput);
    EXPECT_TRUE(joy->DetectImage);
    EXPECT_TRUE(joy->DetectImage->RaycastTarget());
    EXPECT_TRUE(joy->_drag);
    EXPECT_EQ(joy->MaxDragRange, 100.0f);
    EXPECT_FALSE(base->ActiveSelf()) << "the base shows only while pressed";
    EXPECT_EQ(UISystem::Current()->Raycast({100, 100}), joyObject) << "the panel's area takes the touch";

    DragRecorder recorder;
    Tick(3);
    EXPECT_EQ(recorder.heard.size(), 3u);
    world.Tick(0.06f); // three physics steps in one frame
    ASSERT_EQ(recorder.heard.size(), 6u);
    for (const auto& h : recorder.heard) {
        EXPECT_FALSE(h.dragging);
        EXPECT_EQ(h.dir, Vector3::Zero());
    }
    EXPECT_TRUE(player->animator->GetBool("Idle"));
    EXPECT_FALSE(player->animator->GetBool("Moving"));
}

// A tap, or a drag that never passes 1 unit, shows the base where the finger
// went down and hides it again, but never moves the player.
TEST_F(JoystickTest, TapOrTinyDragShowsTheBaseButNeverMoves)
{
    DragRecorder recorder;
    const Vector3 start = player->transform().Position();
    Press(370.0f, 530.5f);
    EXPECT_TRUE(base->ActiveSelf());
    EXPECT_TRUE(Near(base->transform().LocalPosition(), {100, 50.5f, 0})) << "pixels from the screen's centre";
    MoveTo(370.6f, 531.2f); // 0.92 units: inside the dead zone
    EXPECT_TRUE(Near(knob->transform().LocalPosition(), {0.6f, 0.7f, 0}, 1e-3f)) << "the knob follows anyway";
    Lift(370.6f, 531.2f);
    EXPECT_FALSE(base->ActiveSelf());
    EXPECT_FALSE(joy->_drag->IsDragging);
    for (const auto& h : recorder.heard) EXPECT_FALSE(h.dragging);
    EXPECT_EQ(player->transform().Position(), start);
    EXPECT_EQ(Velocity(), Vector3::Zero());
}

// A 3-unit drag to the right with a 100-unit range broadcasts (true, (0.03, 0, 0));
// the player runs right at the full processed speed and leans toward yaw 145.
TEST_F(JoystickTest, SmallDragRightMovesAtFullSpeedAndLeansRight)
{
    DragRecorder recorder;
    player->SpeedProcessor.AddProcessor(Delegate<float(float)>::FromFunction(+[](float v) { return v + 1.0f; }));
    Press(200, 300);
    SetYaw(player->gameObject(), 215);
    Input::InjectPointerMove(203, 300);
    const Vector3 before = player->transform().Position();
    Tick();
    ASSERT_FALSE(recorder.heard.empty());
    EXPECT_TRUE(recorder.Last().dragging);
    EXPECT_TRUE(Near(recorder.Last().dir, {0.03f, 0, 0}, 1e-6f));
    EXPECT_TRUE(joy->IsDragging);
    EXPECT_TRUE(Near(Velocity(), {6, 0, 0}));
    EXPECT_TRUE(Near(player->transform().Position() - before, {6 * kFrame, 0, 0}));
    EXPECT_NEAR(Yaw(player->gameObject()), 201.0f, 1e-3f) << "one step of 0.2 toward 145";
    EXPECT_TRUE(player->animator->GetBool("Moving"));
    EXPECT_FALSE(player->animator->GetBool("Idle"));
    Tick(40);
    EXPECT_NEAR(Yaw(player->gameObject()), 145.0f, 0.01f);

    Lift(203, 300);
    EXPECT_FALSE(recorder.Last().dragging);
    EXPECT_TRUE(Near(recorder.Last().dir, {0.03f, 0, 0}, 1e-6f)) << "the vector keeps its last value";
    EXPECT_EQ(Velocity(), Vector3::Zero());
    EXPECT_TRUE(player->animator->GetBool("Idle"));
    EXPECT_FALSE(player->animator->GetBool("Moving"));
}

// Drag directions: the screen's y travels in the vector's z and moves the
// player along world y; a straight vertical drag leans toward 215; a drag past
// the range stops the knob at the rim and gives a vector of length 1.
TEST_F(JoystickTest, DragDirectionsAndTheRim)
{
    struct Case {
        const char* name;
        Vector2 offset;
        Vector3 dir;
        Vector3 knobAt;
        Vector3 velocity;
        float yawAfterManySteps;
    };
    const Case cases[] = {
        {"up, half range", {0, 50}, {0, 0, 0.5f}, {0, 50, 0}, {0, 5, 0}, 215},
        {"down", {0, -20}, {0, 0, -0.2f}, {0, -20, 0}, {0, -5, 0}, 215},
        {"left, past the rim", {-250, 0}, {-1, 0, 0}, {-100, 0, 0}, {-5, 0, 0}, 215},
        {"up-right, past the rim", {300, 400}, {0.6f, 0, 0.8f}, {60, 80, 0}, {3, 4, 0}, 145},
    };
    DragRecorder recorder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetYaw(player->gameObject(), 180);
        Press(270, 480);
        MoveTo(270 + c.offset.x, 480 + c.offset.y, 30);
        EXPECT_TRUE(recorder.Last().dragging);
        EXPECT_TRUE(Near(recorder.Last().dir, c.dir, 1e-5f));
        EXPECT_LE(recorder.Last().dir.Magnitude(), 1.0f + 1e-6f);
        EXPECT_TRUE(Near(knob->transform().LocalPosition(), c.knobAt, 1e-3f));
        EXPECT_TRUE(Near(Velocity(), c.velocity));
        EXPECT_NEAR(Yaw(player->gameObject()), c.yawAfterManySteps, 0.05f);
        Lift(270 + c.offset.x, 480 + c.offset.y);
    }
}

// Once a drag counts, bringing the finger back to where it went down keeps the
// last direction until release; leaving the panel's area does not end it.
TEST_F(JoystickTest, ACountedDragKeepsItsDirectionUntilRelease)
{
    DragRecorder recorder;
    Press(270, 480);
    MoveTo(270, 440);
    EXPECT_TRUE(Near(recorder.Last().dir, {0, 0, -0.4f}, 1e-5f));
    MoveTo(270, 480, 5);
    EXPECT_TRUE(recorder.Last().dragging);
    EXPECT_TRUE(Near(recorder.Last().dir, {0, 0, -0.4f}, 1e-5f));
    EXPECT_TRUE(Near(Velocity(), {0, -5, 0}));
    EXPECT_TRUE(Near(knob->transform().LocalPosition(), {0, 0, 0})) << "the knob itself comes back";

    joy->OnPointerExit(PointerEventData{});
    MoveTo(600, 480); // off the screen's edge
    EXPECT_TRUE(recorder.Last().dragging);
    EXPECT_TRUE(Near(recorder.Last().dir, {1, 0, 0}, 1e-5f));

    Lift(600, 480);
    EXPECT_FALSE(recorder.Last().dragging);
    EXPECT_EQ(Velocity(), Vector3::Zero());
    EXPECT_FALSE(base->ActiveSelf());
}

// A soft disable waits for the drag to end, then the panel takes no touches
// and refuses drags; disabling and enabling the panel brings it back.
TEST_F(JoystickTest, SoftDisableWaitsForTheDragThenStopsTouches)
{
    DragRecorder recorder;
    Press(270, 480);
    MoveTo(300, 480);
    joy->OnSoftDisableJoyPanel();
    Tick(3);
    EXPECT_TRUE(joy->AcceptInput) << "not while a drag counts";
    EXPECT_TRUE(recorder.Last().dragging);
    Lift(300, 480);
    EXPECT_FALSE(joy->AcceptInput);
    EXPECT_FALSE(joy->RequireDisable);
    EXPECT_FALSE(joy->DetectImage->RaycastTarget());

    Press(270, 480);
    MoveTo(300, 480);
    EXPECT_FALSE(base->ActiveSelf());
    EXPECT_FALSE(joy->_drag->IsDragging);
    EXPECT_FALSE(recorder.Last().dragging) << "the broadcast goes on, saying no drag";
    Lift(300, 480);

    joy->SetEnabled(false);
    joy->SetEnabled(true);
    EXPECT_TRUE(joy->AcceptInput);
    Press(270, 480);
    MoveTo(300, 480);
    EXPECT_TRUE(recorder.Last().dragging);
    Lift(300, 480);

    // A hard disable acts at once, even in the middle of a press.
    Press(270, 480);
    joy->OnDisableJoyPanel();
    EXPECT_FALSE(base->ActiveSelf());
    EXPECT_FALSE(joy->AcceptInput);
    Lift(270, 480);
}

// A joystick removed in the middle of a drag (the stage wipe takes it away)
// lets go of it, so the player stops instead of running on unsteered; one
// disabled and enabled again mid-press does not pick up the old drag.
TEST_F(JoystickTest, RemovingTheJoystickMidDragStopsThePlayer)
{
    DragRecorder recorder;
    Press(270, 480);
    MoveTo(300, 480);
    ASSERT_TRUE(Near(Velocity(), {5, 0, 0}));

    joy->SetEnabled(false);
    EXPECT_FALSE(recorder.Last().dragging);
    EXPECT_EQ(Velocity(), Vector3::Zero());
    EXPECT_FALSE(base->ActiveSelf());
    EXPECT_FALSE(joy->_drag->IsDragging);
    const std::size_t heard = recorder.heard.size();
    Tick(2);
    EXPECT_EQ(recorder.heard.size(), heard) << "a disabled joystick broadcasts nothing";
    joy->SetEnabled(true);
    Tick(2);
    EXPECT_FALSE(recorder.Last().dragging) << "the old press is not a drag any more";
    EXPECT_EQ(Velocity(), Vector3::Zero());
    Lift(300, 480);

    Press(270, 480);
    MoveTo(270, 400);
    ASSERT_TRUE(Near(Velocity(), {0, -5, 0}));
    Destroy(joyObject);
    Tick();
    EXPECT_FALSE(recorder.Last().dragging);
    EXPECT_EQ(Velocity(), Vector3::Zero());
    const Vector3 stopped = player->transform().Position();
    Tick(5);
    EXPECT_EQ(player->transform().Position(), stopped);
    Lift(270, 400);
}

// The player's listener goes when its mover is disabled and is added only at
// its start; a player disabled before its start leaves the event centre alone.
TEST_F(JoystickTest, PlayerStopsListeningWhenDisabled)
{
    LogCapture log;
    EXPECT_TRUE(player->IsListening());
    EXPECT_NEAR(Yaw(player->gameObject()), 145.0f, 1e-3f) << "faces -1 from the start";
    player->SetEnabled(false);
    EXPECT_FALSE(player->IsListening());
    Press(270, 480);
    MoveTo(300, 480);
    EXPECT_EQ(Velocity(), Vector3::Zero());
    player->SetEnabled(true);
    Tick();
    EXPECT_FALSE(player->IsListening()) << "enabling again does not listen again";
    EXPECT_EQ(Velocity(), Vector3::Zero());

    PlayerMove* early = Player({5, 0, 0});
    early->SetEnabled(false);
    Tick();
    EXPECT_FALSE(early->IsListening());
    Lift(300, 480);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The player without its animator still moves, and says once what is missing.
TEST_F(JoystickTest, PlayerWithoutAnimatorStillMoves)
{
    LogCapture log;
    Destroy(&player->gameObject());
    Tick();
    PlayerMove* bare = Player();
    bare->animator.Reset();
    Tick();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no animator"));
    Press(270, 480);
    MoveTo(270, 500);
    EXPECT_TRUE(Near(bare->GetComponent<Rigidbody>()->Velocity(), {0, 5, 0}));
    Lift(270, 500);
}

} // namespace
} // namespace game::movetest
