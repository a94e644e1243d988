/*
 * Turns SDL events and Inject calls into one queue of raw events, then plays that queue into the
 * state the query functions read. HandleSdlEvent translates SDL's coordinates, buttons and keys,
 * then goes through the same Inject calls as other code, so both sources pass the same checks. New
 * input reaches the held state, edges, text and pointer events when BeginFrame runs, while a quit
 * request shows at once. Everything shares one InputState with no locking, so the calls belong on
 * one thread.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <array>
#include <set>
#include <string>

#include "engine/input/Screen.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

enum class RawKind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Text };

// One shape serves all kinds; fields a kind doesn't use keep their defaults. Most Inject functions
// fill it by position, so reordering the members would break them.
struct RawEvent {
    RawKind kind = RawKind::PointerMove;
    Vector2 position;
    int button = 0;
    KeyCode key = KeyCode::None;
    std::string text;
};

// The Held arrays carry over from frame to frame; the Down and Up arrays, pointerEvents and
// inputString start empty at each BeginFrame.
struct InputState {
    std::vector<RawEvent> queue;
    std::vector<PointerEvent> pointerEvents;
    std::string inputString;
    Vector2 mousePosition;
    std::array<bool, Input::MouseButtonCount> buttonHeld{};
    std::array<bool, Input::MouseButtonCount> buttonDown{};
    std::array<bool, Input::MouseButtonCount> buttonUp{};
    std::array<bool, KeyCodeCount> keyHeld{};
    std::array<bool, KeyCodeCount> keyDown{};
    std::array<bool, KeyCodeCount> keyUp{};
    // The transparent comparator lets GetAxis look up a string_view without building a
    // std::string.
    std::set<std::string, std::less<>> reportedAxes;
    std::function<void(const SDL_Event&)> hook;
    bool quitRequested = false;
    bool routing = false;
    Vector2 routedPosition;
};

InputState& State()
{
    // Built on first use, so the order in which other static objects are set up doesn't matter.
    static InputState state;
    return state;
}

bool ValidButton(int button)
{
    return button >= 0 && button < Input::MouseButtonCount;
}

bool ValidKey(KeyCode key)
{
    // Count is refused too: it equals KeyCodeCount, one past the last array slot.
    return key != KeyCode::None && static_cast<int>(key) < KeyCodeCount;
}

std::size_t KeyIndex(KeyCode key)
{
    return static_cast<std::size_t>(key);
}

// Indexes the arrays unchecked, relying on the Inject functions to have refused bad buttons and
// keys.
void Apply(InputState& s, const RawEvent& e)
{
    switch (e.kind) {
    case RawKind::PointerDown:
        s.mousePosition = e.position;
        s.pointerEvents.push_back({PointerEventType::Down, e.position, e.button});
        // Edges come from a change of state, so a second Down while held adds a pointer event but
        // no new buttonDown. A free button pressed and let go within one frame ends with
        // buttonDown and buttonUp both true and buttonHeld false, so a quick tap still shows.
        if (!s.buttonHeld[e.button]) {
            s.buttonHeld[e.button] = true;
            s.buttonDown[e.button] = true;
        }
        break;
    case RawKind::PointerUp:
        s.mousePosition = e.position;
        s.pointerEvents.push_back({PointerEventType::Up, e.position, e.button});
        if (s.buttonHeld[e.button]) {
            s.buttonHeld[e.button] = false;
            s.buttonUp[e.button] = true;
        }
        break;
    case RawKind::PointerMove:
        s.mousePosition = e.position;
        s.pointerEvents.push_back({PointerEventType::Move, e.position, 0});
        break;
    case RawKind::KeyDown:
        if (!s.keyHeld[KeyIndex(e.key)]) {
            s.keyHeld[KeyIndex(e.key)] = true;
            s.keyDown[KeyIndex(e.key)] = true;
        }
        break;
    case RawKind::KeyUp:
        if (s.keyHeld[KeyIndex(e.key)]) {
            s.keyHeld[KeyIndex(e.key)] = false;
            s.keyUp[KeyIndex(e.key)] = true;
        }
        break;
    case RawKind::Text:
        s.inputString += e.text;
        break;
    }
}

// Letters and digits map by offset, which needs both enums to keep them contiguous and in order:
// SDLK_c is 2 past SDLK_a, and KeyCode::A + 2 is C. Keys not listed become None, which
// HandleSdlEvent doesn't queue.
KeyCode FromSdl(SDL_Keycode sym)
{
    if (sym >= SDLK_a && sym <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
    switch (sym) {
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
    }
}

// SDL counts rows from the top; the game counts from the bottom. The same flip
// as the renderer's (y = height - row), so a click lands where it was drawn.
Vector2 FromSdlPixel(int x, int y)
{
    // At a height of 960, row 100 becomes y = 860. The height is read on arrival, so a later
    // resize doesn't move events already queued.
    return {static_cast<float>(x), static_cast<float>(Screen::Height() - y)};
}

// A table rather than a subtraction, because SDL numbers the middle button before the right one.
// Other buttons give -1.
int FromSdlButton(uint8_t button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

// Two keys on the same side count once: Right and D together give 1, not 2, and adding A brings
// the result to 0.
float KeyPair(KeyCode plusA, KeyCode plusB, KeyCode minusA, KeyCode minusB)
{
    const bool plus = Input::GetKey(plusA) || Input::GetKey(plusB);
    const bool minus = Input::GetKey(minusA) || Input::GetKey(minusB);
    return (plus ? 1.0f : 0.0f) - (minus ? 1.0f : 0.0f);
}

} // namespace

Vector2 Input::MousePosition()
{
    const InputState& s = State();
    return s.routing ? s.routedPosition : s.mousePosition;
}

// Routing is a single flag, not a stack: a second BeginRouting replaces the position, and one
// EndRouting ends it.
void Input::BeginRouting(Vector2 position)
{
    InputState& s = State();
    s.routing = true;
    s.routedPosition = position;
}

void Input::EndRouting() { State().routing = false; }

bool Input::GetMouseButton(int button)
{
    // The range check must come first, since it keeps a bad index away from the array; such a
    // button reads as not held.
    return ValidButton(button) && State().buttonHeld[button];
}

bool Input::GetMouseButtonDown(int button)
{
    return ValidButton(button) && State().buttonDown[button];
}

bool Input::GetMouseButtonUp(int button)
{
    return ValidButton(button) && State().buttonUp[button];
}

const std::vector<PointerEvent>& Input::PointerEvents()
{
    // This is the live vector, which BeginFrame clears and refills, so copy what must outlast the
    // frame.
    return State().pointerEvents;
}

bool Input::GetKey(KeyCode key)
{
    return ValidKey(key) && State().keyHeld[KeyIndex(key)];
}

bool Input::GetKeyDown(KeyCode key)
{
    return ValidKey(key) && State().keyDown[KeyIndex(key)];
}

bool Input::GetKeyUp(KeyCode key)
{
    return ValidKey(key) && State().keyUp[KeyIndex(key)];
}

float Input::GetAxis(std::string_view axisName)
{
    if (axisName == "Horizontal")
        return KeyPair(KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A);
    if (axisName == "Vertical")
        return KeyPair(KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S);
    InputState& s = State();
    // Callers may ask for an axis every frame, so the name is remembered to keep the log to one
    // line until Reset.
    if (s.reportedAxes.find(axisName) == s.reportedAxes.end()) {
        s.reportedAxes.emplace(axisName);
        Log::Error("input: unknown axis \"{}\" (known: \"Horizontal\", \"Vertical\"); it reads 0", axisName);
    }
    return 0.0f;
}

void Input::InjectPointerDown(float x, float y, int button)
{
    if (!ValidButton(button)) return;
    State().queue.push_back({RawKind::PointerDown, {x, y}, button, KeyCode::None, {}});
}

void Input::InjectPointerMove(float x, float y)
{
    State().queue.push_back({RawKind::PointerMove, {x, y}, 0, KeyCode::None, {}});
}

void Input::InjectPointerUp(float x, float y, int button)
{
    if (!ValidButton(button)) return;
    State().queue.push_back({RawKind::PointerUp, {x, y}, button, KeyCode::None, {}});
}

void Input::InjectKey(KeyCode key, bool down)
{
    if (!ValidKey(key)) return;
    State().queue.push_back({down ? RawKind::KeyDown : RawKind::KeyUp, {}, 0, key, {}});
}

const std::string& Input::InputString() { return State().inputString; }

void Input::InjectText(std::string_view utf8)
{
    if (utf8.empty()) return;
    RawEvent e;
    e.kind = RawKind::Text;
    // Owns a copy, because the view may point into an SDL_Event that the next poll overwrites.
    e.text = std::string(utf8);
    State().queue.push_back(std::move(e));
}

void Input::PollSdlEvents()
{
    // Without SDL's event system there is nothing to drain, so injected input works with SDL never
    // started.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleSdlEvent(event);
}

void Input::HandleSdlEvent(const SDL_Event& event)
{
    InputState& s = State();
    switch (event.type) {
    case SDL_QUIT:
        // Bypasses the queue, and BeginFrame doesn't clear it, so it stays true until Reset.
        s.quitRequested = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = FromSdlButton(event.button.button);
        // Leaves only the switch, so the hook below still receives a button the game ignores.
        if (button < 0) break;
        const Vector2 p = FromSdlPixel(event.button.x, event.button.y);
        if (event.type == SDL_MOUSEBUTTONDOWN)
            InjectPointerDown(p.x, p.y, button);
        else
            InjectPointerUp(p.x, p.y, button);
        break;
    }
    case SDL_MOUSEMOTION: {
        const Vector2 p = FromSdlPixel(event.motion.x, event.motion.y);
        InjectPointerMove(p.x, p.y);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.key.repeat != 0) break;  // held keys are held, not pressed again
        const KeyCode key = FromSdl(event.key.keysym.sym);
        if (key != KeyCode::None) InjectKey(key, event.type == SDL_KEYDOWN);
        break;
    }
    case SDL_TEXTINPUT:
        InjectText(event.text.text);
        break;
    // The loop starts at 1 to skip KeyCode::None. Releases go through the queue, so they give
    // ordinary keyUp edges at the next BeginFrame.
    case SDL_WINDOWEVENT:
        // Key-ups are lost while another window has focus; without this a
        // key let go elsewhere would stay held and the player would keep walking.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            for (int k = 1; k < KeyCodeCount; ++k)
                if (s.keyHeld[static_cast<std::size_t>(k)]) InjectKey(static_cast<KeyCode>(k), false);
        break;
    default:
        break;
    }
    // Runs after the switch, so whatever the event queued is already in place. An empty
    // std::function must not be called, hence the test.
    if (s.hook) s.hook(event);
}

void Input::SetSdlEventHook(std::function<void(const SDL_Event&)> hook)
{
    State().hook = std::move(hook);
}

bool Input::QuitRequested()
{
    return State().quitRequested;
}

void Input::BeginFrame()
{
    InputState& s = State();
    // Last frame's results go before the queue is applied, or its new edges would be wiped. The
    // Held arrays stay, as Apply compares against them.
    s.pointerEvents.clear();
    s.inputString.clear();
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    // Swap out first: a hook or injector must not grow the queue while it is walked.
    std::vector<RawEvent> pending;
    pending.swap(s.queue);
    for (const RawEvent& e : pending) Apply(s, e);
    // Clearing keeps the buffer. It is handed back only if nothing was queued meanwhile, since the
    // swap would otherwise discard those new events.
    pending.clear();
    if (s.queue.empty()) s.queue.swap(pending);  // keep the capacity: an idle frame allocates nothing
}

// The SDL hook stays installed. routedPosition also keeps its value, which isn't read while
// routing is false.
void Input::Reset()
{
    InputState& s = State();
    s.queue.clear();
    s.pointerEvents.clear();
    s.inputString.clear();
    s.mousePosition = {};
    s.buttonHeld.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.keyHeld.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.reportedAxes.clear();
    s.quitRequested = false;
    s.routing = false;
}

} // namespace engine
