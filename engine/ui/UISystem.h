#pragma once

// The UI's place in the frame:
//   input step   the frame's pointer events (Input::PointerEvents) are routed to
//                the canvases' elements (see PointerHandlers.h);
//   late step    AfterCamera() is raised, after the camera rig has moved the
//                camera: world-anchored labels place themselves then;
//   render step  every canvas is drawn over the world, through the render
//                system's screen overlays (nothing is drawn without one).
// Add it after the InputSystem (which starts the frame's input) and after the
// CameraBrain (so labels follow the camera's final place).
//
// Canvases are laid out (anchored positions written into transforms) before
// each routing and each drawing.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class Canvas;
class DrawContext;
class GameObject;
class RenderSystem;
class TextCache;

// Draws the canvases over the world's picture (an order above the world's overlays).
inline constexpr int kUIOverlayOrder = 1000;

class UISystem final : public WorldSystem {
public:
    UISystem();
    ~UISystem() override;

    // The UI system of the current world, or null.
    static UISystem* Current();

    void Input() override;
    void LateFrame() override;
    void Render() override;

    // Raised late in every frame, after the camera rig.
    UIEvent<>& AfterCamera() { return afterCamera_; }

    // Routes one pointer happening (the input step does this for the frame's events).
    void RoutePointer(const PointerEvent& event);
    // The topmost object under a screen point whose graphic takes touches, or null.
    GameObject* Raycast(Vector2 screen);
    // Writes every canvas's anchored positions into the transforms.
    void Layout();
    // Where an element shows now, in screen pixels from the bottom-left: the
    // bounding box of its rectangle as laid out (call Layout first for this
    // frame's layout). Empty when the element is not under a canvas.
    static UIRect ScreenRectOf(const GameObject& element);
    // Draws every canvas of this world.
    void Draw(DrawContext& draw, TextCache* text);

    bool IsPressed() const { return pressed_; }
    // Elements visited by the walks over the canvases since the system was
    // made: one walk per frame for the layout, one per drawing, and one per
    // pointer happening after the frame's first.
    std::size_t ElementsWalked() const { return elementsWalked_; }

private:
    struct Element {
        GameObject* object = nullptr;
        Canvas* canvas = nullptr;
        UIAffine toScreen;
        UIRect rect;
    };

    // Every active object under this world's canvases, in drawing order, laid out.
    void Collect(std::vector<Element>& out);
    // The topmost element of the last walk under a screen point that takes touches.
    GameObject* TopmostAt(Vector2 screen) const;
    // RoutePointer; `laidOut`: the last walk is this moment's UI, so the hit test reuses it.
    void Route(const PointerEvent& event, bool laidOut);
    void EnsureOverlay();
    void UpdateHover(GameObject* hit, const PointerEventData& data);

    std::vector<Element> elements_;
    std::vector<Canvas*> canvasScratch_;
    // An object the walk has still to visit, with its parent's place on the canvas.
    struct WalkStep {
        GameObject* object = nullptr;
        UISpace parentSpace;
        UIRect parentRect;
    };
    std::vector<WalkStep> stackScratch_;
    std::size_t elementsWalked_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool overlayAdded_ = false;
    UIEvent<> afterCamera_;

    // The pointer.
    bool pressed_ = false;
    bool hasLast_ = false;
    Vector2 pressPosition_;
    Vector2 lastPosition_;
    Ref<GameObject> pressTarget_;
    Ref<GameObject> clickTarget_;
    Ref<GameObject> dragTarget_;
    std::vector<Ref<GameObject>> hovered_;
};

} // namespace engine
