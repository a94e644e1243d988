/*
 * Drives the static Input state directly, with no World, and checks what it reports after each
 * frame step. Injected calls and SDL events go into a queue, and BeginFrame applies that queue, so
 * nothing shows before the next BeginFrame. Edges and the list of pointer events last one frame,
 * while held keys, held buttons and the pointer position carry over. The last test covers the
 * static Screen size, whose height is used to flip SDL's rows.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override
    {
        // The hook set by the SDL test captures a local by reference, so it must be gone before
        // anything can call it again.
        Input::SetSdlEventHook(nullptr);
        Input::Reset();
    }
};

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame)
{
    Input::InjectKey(KeyCode::U, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::U)) << "queued input shows only from the next frame";

    Input::BeginFrame();  // frame 1: pressed
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::U));
    EXPECT_TRUE(Input::GetKey(KeyCode::U));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::U));

    Input::BeginFrame();  // frame 2: still held, no edge
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::U));
    EXPECT_TRUE(Input::GetKey(KeyCode::U));

    Input::InjectKey(KeyCode::U, true);  // a second press while held is no new press
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::U));

    Input::InjectKey(KeyCode::U, false);
    Input::BeginFrame();  // released
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::U));
    EXPECT_FALSE(Input::GetKey(KeyCode::U));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::U));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::U));
}

TEST_F(InputTest, APressAndReleaseInOneFrameShowsBothEdges)
{
    // Both events are applied in the same frame. Each leaves its edge, and the held state is what
    // the last event made it, so a quick tap is not lost although GetKey never reads true.
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectKey(KeyCode::Space, false);
    Input::InjectPointerDown(10, 20);
    Input::InjectPointerUp(12, 22);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, AxesFollowArrowsAndWasd)
{
    struct Case {
        std::vector<KeyCode> held;
        float horizontal;
        float vertical;
    };
    // Opposite directions cancel to 0, also across the two key sets, as with A and the right
    // arrow. Two keys for the same direction do not add up: D with the right arrow stays at 1.
    const Case cases[] = {
        {{}, 0, 0},
        {{KeyCode::RightArrow}, 1, 0},
        {{KeyCode::D}, 1, 0},
        {{KeyCode::LeftArrow}, -1, 0},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::UpArrow}, 0, 1},
        {{KeyCode::W}, 0, 1},
        {{KeyCode::DownArrow}, 0, -1},
        {{KeyCode::S}, 0, -1},
        {{KeyCode::LeftArrow, KeyCode::RightArrow}, 0, 0},
        {{KeyCode::A, KeyCode::RightArrow}, 0, 0},
        {{KeyCode::D, KeyCode::RightArrow}, 1, 0},
        {{KeyCode::W, KeyCode::D}, 1, 1},
        {{KeyCode::S, KeyCode::A}, -1, -1},
        {{KeyCode::Q, KeyCode::E}, 0, 0},
    };
    for (const Case& c : cases) {
        // Keys stay held until released, so without this reset each row would inherit those of the
        // rows before it.
        Input::Reset();
        for (const KeyCode k : c.held) Input::InjectKey(k, true);
        Input::BeginFrame();
        SCOPED_TRACE(testing::Message() << "keys held: " << c.held.size() << " h " << c.horizontal << " v " << c.vertical);
        EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
    }
}

TEST_F(InputTest, UnknownAxisReadsZeroAndIsReportedOnce)
{
    LogCapture log;
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    // Two reads of the unknown axis leave one error line, so the second read was silent.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("\"Jump\""));
}

TEST_F(InputTest, SyntheticPointerEventsAreListedInOrderForOneFrame)
{
    Input::InjectPointerDown(100, 200);
    Input::InjectPointerMove(130, 200);
    Input::InjectPointerMove(160, 210);
    Input::BeginFrame();
    const std::vector<PointerEvent>& events = Input::PointerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, PointerEventType::Down);
    EXPECT_EQ(events[0].position, Vector2(100, 200));
    EXPECT_EQ(events[1].type, PointerEventType::Move);
    EXPECT_EQ(events[2].position, Vector2(160, 210));
    // The position is that of the last event in the frame, not of the press that began it.
    EXPECT_EQ(Input::MousePosition(), Vector2(160, 210));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Input::BeginFrame();  // a frame with nothing new: held, no edge, no events
    EXPECT_TRUE(Input::PointerEvents().empty());
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(160, 210));

    Input::InjectPointerUp(170, 215);
    Input::BeginFrame();
    ASSERT_EQ(Input::PointerEvents().size(), 1u);
    EXPECT_EQ(Input::PointerEvents()[0].type, PointerEventType::Up);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, OutOfRangeButtonsAndKeysReadFalseAndAreIgnored)
{
    // Buttons 7 and -1 are outside the accepted range. Such presses are dropped altogether, so
    // they do not reach the event list either.
    Input::InjectPointerDown(1, 1, 7);
    Input::InjectPointerDown(1, 1, -1);
    Input::InjectKey(KeyCode::None, true);
    Input::InjectKey(KeyCode::Count, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerEvents().empty());
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_FALSE(Input::GetKey(KeyCode::Count));
}

TEST_F(InputTest, SdlEventsAreQueuedWithTheOriginAtTheBottomLeft)
{
    // The height decides the flipped row: SDL's y of 10 from the top becomes 960 - 10 = 950 from
    // the bottom.
    Screen::SetSize(540, 960);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 40;
    down.button.y = 10;  // SDL counts rows from the top
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_u;
    // The repeat uses another key than the real press. If it were taken for a press, A would read
    // as held, whereas a repeat of U would be hidden by the press before it.
    SDL_Event repeat = key;
    repeat.key.keysym.sym = SDLK_a;
    repeat.key.repeat = 1;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    int hooked = 0;
    Input::SetSdlEventHook([&hooked](const SDL_Event&) { ++hooked; });

    // The hook sees all four events, including the repeat that Input itself does not count as a
    // press.
    for (const SDL_Event& e : {down, key, repeat, quit}) Input::HandleSdlEvent(e);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Vector2(40, 950));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::U));
    EXPECT_FALSE(Input::GetKey(KeyCode::A)) << "key repeats are not presses";
    EXPECT_TRUE(Input::QuitRequested());
    EXPECT_EQ(hooked, 4);
}

TEST_F(InputTest, LosingFocusReleasesHeldKeys)
{
    Input::InjectKey(KeyCode::D, true);
    Input::BeginFrame();
    ASSERT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    SDL_Event focus{};
    // A window without focus gets no key-up events, so a key held at that moment would otherwise
    // stay down. The loss of focus is treated as a release, with its edge in the next frame.
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::HandleSdlEvent(focus);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST(Screen, RefusesSizesBelowOnePixel)
{
    Screen::SetSize(720, 1280);
    LogCapture log;
    // One bad dimension refuses the whole call. The height of 100 here and the width of 100 in the
    // next call are valid, yet neither is taken over, and each call logs its own error.
    Screen::SetSize(0, 100);
    Screen::SetSize(100, -5);
    EXPECT_EQ(Screen::Width(), 720);
    EXPECT_EQ(Screen::Height(), 1280);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    // The size is static and outlives this test, so 540 by 960 is left behind instead of the size
    // set above.
    Screen::SetSize(540, 960);
}

} // namespace
} // namespace engine
