/*
 * Gives UI tests a ready environment in which pointer input can be injected and its effects
 * recorded. UIWorld puts the static input and screen state into a known condition, adds the input
 * and UI systems to its world and creates the canvas. Tests add boxes, attach recorders to them,
 * inject pointer events and tick the world. The recorders attached through Record write to one
 * shared log, which therefore shows the order of calls across objects.
 */
#pragma once

// A world with input and UI, a canvas on a 540 x 960 screen, and helpers to
// make elements and press the pointer.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::test {

inline constexpr float kFrame = 0.02f;

// Notes every pointer call it gets as "<object>:<what>".
class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerExitHandler,
                        public IDragHandler,
                        public IPointerClickHandler {
    ENGINE_COMPONENT(PointerRecorder)

    std::vector<std::string>* log = nullptr;
    // The full event data in order of arrival, for tests that need more than the name of the call.
    std::vector<PointerEventData> data;

    void OnPointerDown(const PointerEventData& d) override { Note("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Note("up", d); }
    void OnPointerExit(const PointerEventData& d) override { Note("exit", d); }
    void OnDrag(const PointerEventData& d) override { Note("drag", d); }
    void OnPointerClick(const PointerEventData& d) override { Note("click", d); }

private:
    void Note(const char* what, const PointerEventData& d)
    {
        data.push_back(d);
        // The log is optional: a recorder added without Record has none and just fills data.
        if (log != nullptr) log->push_back(gameObject().name + ":" + what);
    }
};

class UIWorld {
public:
    UIWorld()
    {
        // Input and screen size are static, so values left by an earlier test would otherwise
        // carry over into this one.
        Input::Reset();
        Screen::SetSize(540, 960);
        world.AddSystem(std::make_unique<InputSystem>(false));
        // The world owns the system; ui is a plain pointer to it.
        ui = world.AddSystem(std::make_unique<UISystem>());
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    // Puts the static state back for the next test, which may not use this kit.
    ~UIWorld()
    {
        Input::Reset();
        Screen::SetSize(540, 960);
    }

    // A box pinned at the parent's centre, offset by `position`, with an image.
    GameObject* Box(const std::string& name, Vector2 position, Vector2 size, Transform* parent = nullptr)
    {
        // Without a parent the box goes directly under the canvas.
        GameObject* go = GameObject::Create(name, parent != nullptr ? parent : &canvasObject->transform());
        RectTransform* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        go->AddComponent<Image>();
        return go;
    }

    PointerRecorder* Record(GameObject* go)
    {
        PointerRecorder* r = go->AddComponent<PointerRecorder>();
        r->log = &log;
        return r;
    }

    // Screen pixels from the bottom-left; the canvas centre is (270, 480).
    void Down(float x, float y) { Input::InjectPointerDown(x, y); }
    void Move(float x, float y) { Input::InjectPointerMove(x, y); }
    void Up(float x, float y) { Input::InjectPointerUp(x, y); }
    // Press and release are both injected before a single tick. Down, Move and Up do not tick, so
    // a caller using them must do so.
    void Tap(float x, float y)
    {
        Down(x, y);
        Up(x, y);
        world.Tick(kFrame);
    }

    // Owns the systems and objects that the pointers below refer to, so those are valid as long as
    // this world is.
    World world;
    UISystem* ui = nullptr;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

} // namespace engine::test
