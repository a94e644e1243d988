#pragma once

// What the player does, read once per frame. The mouse stands in for a
// finger: button 0 is the touch. Positions are pixels with (0, 0) at the
// bottom-left of the screen and y growing upward.
//
// Input arrives between frames, from SDL (PollSdlEvents) or from code (the
// Inject calls: tests and the scripted player), and is queued. BeginFrame, at
// the input step of every frame, drops the previous frame's edges and events
// and applies the queue in arrival order, so an edge ("went down") is true for
// exactly the one frame after it happened. Something injected during a frame
// therefore shows in the next one, just like a real key press would.
//
// Axes are raw: "Horizontal" is +1 with Right or D held, -1 with Left or A,
// 0 with neither or both; "Vertical" likewise with Up/W and Down/S. No
// smoothing, so a frame's value depends only on the keys held in it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

union SDL_Event;

namespace engine {

enum class PointerEventType { Down, Up, Move };

// One pointer happening of this frame, for the UI to route (pointer down, up,
// enter and exit on panels are worked out from these).
struct PointerEvent {
    PointerEventType type = PointerEventType::Move;
    Vector2 position;
    int button = 0;  // 0 left / touch, 1 right, 2 middle; 0 for moves
};

class Input {
public:
    static constexpr int MouseButtonCount = 3;

    // Pointer
    static Vector2 MousePosition();
    static bool GetMouseButton(int button);      // held now
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButtonUp(int button);    // went up this frame
    // This frame's pointer events in the order they happened.
    static const std::vector<PointerEvent>& PointerEvents();

    // Keys
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // The text typed this frame (UTF-8, in the order typed; empty when none).
    static const std::string& InputString();

    // Named axes: "Horizontal", "Vertical". An unknown name reads 0 and is
    // reported once with an error line.
    static float GetAxis(std::string_view axisName);
    static float GetAxisRaw(std::string_view axisName) { return GetAxis(axisName); }

    // Synthetic input, applied at the next BeginFrame.
    static void InjectPointerDown(float x, float y, int button = 0);
    static void InjectPointerMove(float x, float y);
    static void InjectPointerUp(float x, float y, int button = 0);
    static void InjectKey(KeyCode key, bool down);
    // Typed text (UTF-8), as the keyboard's text input delivers it.
    static void InjectText(std::string_view utf8);

    // SDL input. PollSdlEvents drains SDL's queue (when SDL's event system is
    // running) into HandleSdlEvent, which queues what concerns the game and
    // passes every event to the hook, if one is set (the window's own needs).
    static void PollSdlEvents();
    static void HandleSdlEvent(const SDL_Event& event);
    static void SetSdlEventHook(std::function<void(const SDL_Event&)> hook);
    // True once the window was asked to close.
    static bool QuitRequested();

    // The frame's input step: see the top of this file.
    static void BeginFrame();
    // While the UI routes one pointer happening, MousePosition reads where that
    // happening was, so a handler of a press sees the press's place even when
    // the finger moved on later in the same frame; EndRouting goes back to where
    // the frame left the pointer.
    static void BeginRouting(Vector2 position);
    static void EndRouting();
    // Forgets everything: held keys and buttons, edges, queue, quit request,
    // and which unknown axes were reported.
    static void Reset();
};

} // namespace engine
