#pragma once

// The root of a UI tree: its local origin is the screen's centre and its unit
// one pixel of the reference resolution (540 x 960, the portrait phone), scaled
// so the whole reference area fits the screen. On a 540 x 960 screen one canvas
// unit is one screen pixel. The canvas's own rectangle covers the screen.
//
// Everything below the canvas is drawn over the world in the render step,
// depth-first in sibling order (a later sibling covers an earlier one);
// canvases with a higher SortingOrder cover those with a lower one.
//
// In data: { "type": "Canvas", "ReferenceResolution": [540, 960], "SortingOrder": 0 }

#include <span>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/assets/FieldRules.h"

namespace engine {

class Canvas final : public Behaviour {
    ENGINE_COMPONENT(Canvas)
    Canvas() = default;
    Canvas(const Canvas& other);
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() override;

    Vector2 ReferenceResolution() const { return referenceResolution_; }
    // Refused (error line) unless both sides are positive and finite.
    void SetReferenceResolution(Vector2 resolution);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The screen in canvas units.
    Vector2 Size() const;

    // Screen pixels (from the bottom-left) to canvas units from the centre, and back.
    Vector2 ScreenToCanvasPoint(Vector2 screen) const;
    Vector2 CanvasToScreenPoint(Vector2 canvasPoint) const;
    // A world point seen through the main camera, in canvas units; false (and
    // `out` untouched) when there is no main camera.
    bool WorldToCanvasPoint(Vector3 world, Vector2& out) const;

    // Canvases enabled on active objects, in the order they were enabled.
    static std::span<Canvas* const> Enabled();

    template <class V>
    void Fields(V& v)
    {
        v("ReferenceResolution", referenceResolution_,
          Rule([](const Vector2& r) { return r.x > 0.0f && r.y > 0.0f; }, "both sides must be > 0"));
        v("SortingOrder", sortingOrder_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 referenceResolution_{540.0f, 960.0f};
    int sortingOrder_ = 0;
    int listIndex_ = -1;
};

} // namespace engine
