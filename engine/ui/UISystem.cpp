/*
 * Lays out the canvases, routes pointer events to handlers and draws the graphics. Input, Raycast
 * and Draw all go through Collect, which refills elements_ in drawing order, parents before
 * children; Draw reads that list forwards and TopmostAt backwards, so what is drawn last is hit
 * first. Route turns one event into handler calls, and the targets it picks on Down are kept until
 * Up. Drawing happens in an overlay callback that EnsureOverlay registers with the render system.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool Handles(Component* c)
{
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        return b->IsActiveAndEnabled();
    }
    // A component that is not a Behaviour has no enabled state to ask about here, so it counts as
    // live.
    return true;
}

// The nearest object from `from` up its parents with a live handler of kind I.
template <class I>
GameObject* FindHandler(GameObject* from)
{
    for (Transform* t = from != nullptr ? &from->transform() : nullptr; t != nullptr; t = t->Parent()) {
        for (Component* c : t->gameObject().Components()) {
            if (dynamic_cast<I*>(c) != nullptr && Handles(c)) {
                return &t->gameObject();
            }
        }
    }
    return nullptr;
}

// Calls every live handler of kind I on the object, each guarded.
template <class I, class F>
void Send(GameObject* go, const char* what, F&& call)
{
    if (go == nullptr) {
        return;
    }
    // The targets are copied first, so a handler may change the object's component list without
    // upsetting the loop. Handles is asked just before each call, so a handler disabled by an
    // earlier one is skipped.
    std::vector<Component*> targets;
    for (Component* c : go->Components()) {
        if (dynamic_cast<I*>(c) != nullptr) {
            targets.push_back(c);
        }
    }
    for (Component* c : targets) {
        if (!Handles(c)) {
            continue;
        }
        I* handler = dynamic_cast<I*>(c);
        detail::Guarded(c, what, [&] { call(*handler); });
    }
}

Vector2 Point(const Transform& canvas, const Transform& element, Vector3 local)
{
    return canvas.InverseTransformPoint(element.TransformPoint(local)).XY();
}

} // namespace

UISystem::UISystem() = default;

// The renderer's callback can outlive this system; it checks this flag before it touches `this`.
UISystem::~UISystem() { *alive_ = false; }

UISystem* UISystem::Current()
{
    World* world = World::Current();
    return world != nullptr ? world->GetSystem<UISystem>() : nullptr;
}

void UISystem::EnsureOverlay()
{
    if (overlayAdded_ || GetWorld() == nullptr) {
        return;
    }
    RenderSystem* render = GetWorld()->GetSystem<RenderSystem>();
    if (render == nullptr) {
        return;
    }
    // Set only once a render system was found. Until then every Input, LateFrame and Render tries
    // again; afterwards the overlay is never added twice.
    overlayAdded_ = true;
    std::weak_ptr<bool> alive = alive_;
    render->AddOverlay(kUIOverlayOrder, [this, alive, render](DrawContext& draw) {
        const std::shared_ptr<bool> ok = alive.lock();
        if (ok && *ok) {
            Draw(draw, render->Text());
        }
    });
}

void UISystem::Input()
{
    EnsureOverlay();
    // Runs even in a frame without pointer events, so Transforms hold laid-out positions from here
    // on.
    Layout();
    // The first happening meets the layout just made; once handlers have run
    // they may have changed the UI, so each later one walks the canvases again.
    bool laidOut = true;
    for (const PointerEvent& e : Input::PointerEvents()) {
        if (e.type != PointerEventType::Move && e.button != 0) {
            continue; // the finger is button 0
        }
        Route(e, laidOut);
        laidOut = false;
    }
}

void UISystem::LateFrame()
{
    EnsureOverlay();
    afterCamera_.Invoke();
}

void UISystem::Render() { EnsureOverlay(); }

void UISystem::Collect(std::vector<Element>& out)
{
    out.clear();
    std::vector<Canvas*>& canvases = canvasScratch_;
    canvases.clear();
    for (Canvas* c : Canvas::Enabled()) {
        if (c->gameObject().GetWorld() == GetWorld() && c->IsActiveAndEnabled()) {
            canvases.push_back(c);
        }
    }
    // Stable, so canvases with equal SortingOrder keep their order in the enabled list instead of
    // an unspecified one.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });

    std::vector<WalkStep>& stack = stackScratch_;
    for (Canvas* canvas : canvases) {
        const float factor = canvas->ScaleFactor();
        // A canvas has its origin at the screen's centre. On a 1920 x 1080 screen with factor 2,
        // an element at (100, 50) on the canvas lands at (960 + 200, 540 + 100) = (1160, 640).
        const Vector2 centre{0.5f * static_cast<float>(Screen::Width()), 0.5f * static_cast<float>(Screen::Height())};
        stack.clear();
        stack.push_back({&canvas->gameObject(), UISpace{}, UIRect{}});
        while (!stack.empty()) {
            // A copy, because the pop and the pushes below would invalidate a reference into the
            // stack.
            const WalkStep step = stack.back();
            GameObject* const go = step.object;
            stack.pop_back();
            if (!go->ActiveInHierarchy()) {
                // Its children are never pushed, so the whole branch drops out of layout, touch
                // and drawing.
                continue;
            }
            Transform& t = go->transform();
            // Parents come first, so a child is laid out against its parent's final rectangle.
            ++elementsWalked_;
            Element e;
            e.object = go;
            e.canvas = canvas;
            // Has to come before the local position is read below, since it may write that
            // position.
            e.rect = RectTransform::LayOutIn(t, step.parentRect);
            // The canvas is its own space; below it, each element is placed in its parent's, as just laid out.
            const UISpace space = go == &canvas->gameObject()
                                      ? UISpace{}
                                      : step.parentSpace.Child(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
            e.toScreen.origin = centre + space.origin.XY() * factor;
            e.toScreen.ax = space.x.XY() * factor;
            e.toScreen.ay = space.y.XY() * factor;
            out.push_back(e);
            const auto& children = t.Children();
            // Pushed in reverse so the first child is popped first. For children A and B the order
            // is A, all of A's descendants, then B, which puts B on top.
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                stack.push_back({&(*it)->gameObject(), space, e.rect});
            }
        }
    }
}

void UISystem::Layout()
{
    Collect(elements_);
}

UIRect UISystem::ScreenRectOf(const GameObject& element)
{
    const Canvas* canvas = element.GetComponentInParent<Canvas>();
    if (canvas == nullptr) {
        return {};
    }
    // Reads the Transforms as they stand, without running a layout first.
    const UIRect local = RectTransform::RectOf(element.transform());
    const Vector2 corners[] = {local.Min(), {local.x + local.width, local.y}, {local.x, local.y + local.height},
                               local.Max()};
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // The lowest float is -max(); min() is the smallest positive normal value and would spoil
    // boxes on the negative side.
    Vector2 hi{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    // All four corners are needed because the element may be turned: a 100 x 100 square at 45
    // degrees has bounds about 141 wide.
    for (const Vector2 c : corners) {
        const Vector2 onCanvas = Point(canvas->transform(), element.transform(), {c.x, c.y, 0.0f});
        const Vector2 screen = canvas->CanvasToScreenPoint(onCanvas);
        lo = {std::min(lo.x, screen.x), std::min(lo.y, screen.y)};
        hi = {std::max(hi.x, screen.x), std::max(hi.y, screen.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

GameObject* UISystem::Raycast(Vector2 screen)
{
    // Laid out afresh, so changes made since the last walk count. This refills elements_ and may
    // move Transforms.
    Collect(elements_);
    return TopmostAt(screen);
}

GameObject* UISystem::TopmostAt(Vector2 screen) const
{
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        bool takesTouch = false;
        for (Component* c : it->object->Components()) {
            // One live graphic that takes touches is enough, whatever the object's other graphics
            // say.
            if (const auto* g = dynamic_cast<const Graphic*>(c); g != nullptr && g->RaycastTarget() &&
                                                                   g->IsActiveAndEnabled()) {
                takesTouch = true;
                break;
            }
        }
        if (!takesTouch) {
            continue;
        }
        Vector2 local;
        // Tested in the element's own space, so turned and scaled elements are hit by their true
        // outline. One scaled to nothing cannot be unmapped and is passed over.
        if (it->toScreen.Unmap(screen, local) && it->rect.Contains(local)) {
            return it->object;
        }
    }
    return nullptr;
}

void UISystem::UpdateHover(GameObject* hit, const PointerEventData& data)
{
    // The hit object and all its ancestors count as hovered. Sliding from a button's label onto
    // the button itself therefore sends an exit to the label only.
    std::vector<Ref<GameObject>> now;
    for (Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr; t = t->Parent()) {
        now.emplace_back(&t->gameObject());
    }
    for (const Ref<GameObject>& old : hovered_) {
        GameObject* go = old.Get();
        if (go == nullptr || std::find(now.begin(), now.end(), old) != now.end()) {
            continue;
        }
        Send<IPointerExitHandler>(go, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    }
    hovered_ = std::move(now);
}

void UISystem::RoutePointer(const PointerEvent& event) { Route(event, false); }

void UISystem::Route(const PointerEvent& event, bool laidOut)
{
    // Handlers that ask the input layer where the pointer is hear this happening's place.
    struct RoutingScope {
        // Tied to scope so that routing ends on every way out of Route, an exception included.
        explicit RoutingScope(Vector2 at) { Input::BeginRouting(at); }
        ~RoutingScope() { Input::EndRouting(); }
        RoutingScope(const RoutingScope&) = delete;
        RoutingScope& operator=(const RoutingScope&) = delete;
    } scope(event.position);
    PointerEventData data;
    data.position = event.position;
    // Taken before lastPosition_ is overwritten below; from (100, 100) to (110, 95) it is (10,
    // -5). The very first event has nothing to compare with and gets zero.
    data.delta = hasLast_ ? event.position - lastPosition_ : Vector2::Zero();
    data.pressPosition = pressed_ ? pressPosition_ : event.position;
    data.button = event.button;
    lastPosition_ = event.position;
    hasLast_ = true;

    // A layout made by the caller is trusted only for its first event. The hit is settled before
    // any handler of this event runs.
    GameObject* hit = laidOut ? TopmostAt(event.position) : Raycast(event.position);
    // A finger is over something only while it touches the screen.
    if (pressed_ || event.type == PointerEventType::Down) {
        // Also runs on Up, where pressed_ is still set: objects left on the way to the release
        // point get their exit before OnPointerUp is sent.
        UpdateHover(hit, data);
    }

    switch (event.type) {
    case PointerEventType::Down: {
        pressed_ = true;
        pressPosition_ = event.position;
        // Differs from the value set above when a second Down arrives without an Up between them.
        data.pressPosition = event.position;
        GameObject* down = FindHandler<IPointerDownHandler>(hit);
        // Each kind climbs on its own, so a button inside a draggable list can take the press and
        // the click while the list takes the drag. The targets are stored before OnPointerDown
        // runs and stay fixed however far the finger travels.
        clickTarget_ = FindHandler<IPointerClickHandler>(hit);
        dragTarget_ = FindHandler<IDragHandler>(hit);
        // Without a down handler the click target stands in, so it still hears OnPointerUp.
        pressTarget_ = down != nullptr ? down : clickTarget_.Get();
        Send<IPointerDownHandler>(down, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        break;
    }
    case PointerEventType::Move:
        if (pressed_ && (data.delta.x != 0.0f || data.delta.y != 0.0f)) {
            Send<IDragHandler>(dragTarget_.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
        }
        break;
    case PointerEventType::Up: {
        // An Up with no Down before it has no targets and is ignored.
        if (!pressed_) {
            break;
        }
        Send<IPointerUpHandler>(pressTarget_.Get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        GameObject* click = clickTarget_.Get();
        // A click needs press and release to climb to the same object: pressing a button's label
        // and releasing on its icon counts, releasing on a neighbour does not. The search comes
        // after OnPointerUp, so what that handler disabled is no longer found.
        if (click != nullptr && FindHandler<IPointerClickHandler>(hit) == click) {
            Send<IPointerClickHandler>(click, "OnPointerClick",
                                       [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
        pressed_ = false;
        pressTarget_.Reset();
        clickTarget_.Reset();
        dragTarget_.Reset();
        // The finger is lifted: it has left whatever it was over.
        UpdateHover(nullptr, data);
        break;
    }
    }
}

void UISystem::Draw(DrawContext& draw, TextCache* text)
{
    // Walked again because the UI may have changed since Input. The loop below reads elements_
    // directly, so a DrawUI must not call Raycast, which refills it.
    Collect(elements_);
    const float height = static_cast<float>(draw.Height());
    for (const Element& e : elements_) {
        UIAffine toPixel;
        // Screen y grows upwards and pixel y downwards: at height 1080, screen y 640 becomes 440.
        // The axes are directions, so they only change the sign of y and take no height offset.
        toPixel.origin = {e.toScreen.origin.x, height - e.toScreen.origin.y};
        toPixel.ax = {e.toScreen.ax.x, -e.toScreen.ax.y};
        toPixel.ay = {e.toScreen.ay.x, -e.toScreen.ay.y};
        const float factor = e.canvas->ScaleFactor();
        for (Component* c : e.object->Components()) {
            auto* g = dynamic_cast<Graphic*>(c);
            if (g == nullptr || !g->IsActiveAndEnabled()) {
                continue;
            }
            UIDrawArgs args{draw, toPixel, e.rect, factor, text};
            detail::Guarded(g, "DrawUI", [&] { g->DrawUI(args); });
        }
    }
    draw.Flush();
}

} // namespace engine
