/*
 * Keeps the list of enabled canvases and converts between screen pixels, canvas units and world
 * points. Each canvas stores its own place in the list, with -1 for not listed, and OnEnable and
 * OnDisable keep the two in step. The conversions read the screen size at each call, so a resize
 * needs no update here.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

std::vector<Canvas*>& EnabledCanvases()
{
    static std::vector<Canvas*> canvases;
    return canvases;
}

} // namespace

// listIndex_ stays -1 in the copy; a copied index would make OnEnable return early and OnDisable
// remove another canvas.
Canvas::Canvas(const Canvas& other)
    : Behaviour(other), referenceResolution_(other.referenceResolution_), sortingOrder_(other.sortingOrder_)
{
}

// Does nothing if already disabled, as the index is then -1; otherwise the list would keep a
// dangling pointer.
Canvas::~Canvas() { OnDisable(); }

void Canvas::OnEnable()
{
    if (listIndex_ >= 0) {
        return;
    }
    auto& canvases = EnabledCanvases();
    listIndex_ = static_cast<int>(canvases.size());
    canvases.push_back(this);
}

void Canvas::OnDisable()
{
    if (listIndex_ < 0) {
        return;
    }
    // Keeps enable order, which breaks drawing ties between canvases.
    auto& canvases = EnabledCanvases();
    canvases.erase(canvases.begin() + listIndex_);
    // Those behind the gap move up: with A, B, C listed, removing A gives B 0 and C 1.
    for (std::size_t i = static_cast<std::size_t>(listIndex_); i < canvases.size(); ++i) {
        canvases[i]->listIndex_ = static_cast<int>(i);
    }
    listIndex_ = -1;
}

std::span<Canvas* const> Canvas::Enabled() { return EnabledCanvases(); }

void Canvas::SetReferenceResolution(Vector2 resolution)
{
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f) || !std::isfinite(resolution.x) ||
        !std::isfinite(resolution.y)) {
        Log::Error("Canvas on {}: reference resolution ({}, {}) refused (both sides must be above 0)",
                   gameObject().name, resolution.x, resolution.y);
        return;
    }
    referenceResolution_ = resolution;
}

float Canvas::ScaleFactor() const
{
    const float sx = static_cast<float>(Screen::Width()) / referenceResolution_.x;
    const float sy = static_cast<float>(Screen::Height()) / referenceResolution_.y;
    // The smaller ratio fits both sides: 1080 x 2400 over 540 x 960 gives 2 and 2.5, so 2, and
    // Size() is 540 x 1200.
    return Mathf::Min(sx, sy);
}

Vector2 Canvas::Size() const
{
    const float f = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / f, static_cast<float>(Screen::Height()) / f};
}

Vector2 Canvas::ScreenToCanvasPoint(Vector2 screen) const
{
    const Vector2 centre{0.5f * static_cast<float>(Screen::Width()), 0.5f * static_cast<float>(Screen::Height())};
    return (screen - centre) / ScaleFactor();
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvasPoint) const
{
    const Vector2 centre{0.5f * static_cast<float>(Screen::Width()), 0.5f * static_cast<float>(Screen::Height())};
    return centre + canvasPoint * ScaleFactor();
}

bool Canvas::WorldToCanvasPoint(Vector3 world, Vector2& out) const
{
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        return false;
    }
    out = ScreenToCanvasPoint(camera->WorldToScreenPoint(world).XY());
    return true;
}

REGISTER_COMPONENT(Canvas);

} // namespace engine
