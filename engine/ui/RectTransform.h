#pragma once

// The rectangle of a UI element, laid out against its parent's rectangle:
//
//   anchors (AnchorMin, AnchorMax: fractions of the parent's rectangle) mark
//   where the element hangs; equal anchors pin a point, different ones stretch
//   the element with the parent. Its size is the anchors' span plus SizeDelta;
//   Pivot (fractions of its own rectangle) is the point that sits at
//   AnchoredPosition from the anchors' reference point, and the point the
//   element turns and scales about.
//
// The object's Transform stays the truth for placement: its local position is
// the pivot's place in the parent's space, and game code may move UI through
// the Transform as it moves anything else. The anchored position is kept so an
// element follows its anchors when the parent's rectangle changes; a local
// position written through the Transform since the last layout wins over it
// (SyncFromTransform takes it over at once).
//
// A UI object without a RectTransform fills its parent: its rectangle is the
// parent's rectangle, taken about the parent's pivot, so at its parent's origin
// (local position 0) it covers the parent exactly whatever the parent's pivot,
// and moving it through the Transform moves that copy. A new RectTransform is a
// 100 x 100 box pinned at the parent's centre.
//
// In data:
//   { "type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [0, 1], "Pivot": [0, 1],
//     "AnchoredPosition": [20, -20], "SizeDelta": [200, 60] }
// Without "AnchoredPosition" the transform's "position" (if any) places it.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class RectTransform final : public Component {
    ENGINE_COMPONENT(RectTransform)
    RectTransform() = default;

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 v) { pivot_ = v; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }

    // The pivot's offset from the anchors' reference point.
    Vector2 AnchoredPosition() const;
    // Moves the element (writes its Transform's local position at once).
    void SetAnchoredPosition(Vector2 position);

    // Width and height as laid out in the parent now.
    Vector2 Size() const;
    // Changes SizeDelta so the element gets this size with its current anchors.
    void SetSize(Vector2 size);
    // In the element's own space, relative to its pivot.
    UIRect Rect() const;

    // The Transform's local position becomes the anchored position.
    void SyncFromTransform();
    // Writes the anchored position into the Transform (done by the UI every frame).
    void ApplyLayout();

    // The same questions for any UI object, with or without a RectTransform.
    static UIRect RectOf(const Transform& t);
    static Vector2 SizeOf(const Transform& t);
    static void ApplyLayoutOf(Transform& t);
    // ApplyLayoutOf, then RectOf, for a walk down the tree that already knows
    // the parent's rectangle (RectOf of the parent).
    static UIRect LayOutIn(Transform& t, const UIRect& parentRect);

    template <class V>
    void Fields(V& v)
    {
        v("AnchorMin", anchorMin_);
        v("AnchorMax", anchorMax_);
        v("Pivot", pivot_);
        v("AnchoredPosition", anchored_);
        v("SizeDelta", sizeDelta_);
        // A template that states its anchored position is placed by it; the
        // transform's position then counts as already laid out.
        if constexpr (requires { v.Has(std::string_view{}); }) {
            if (v.Has("AnchoredPosition") && HasGameObject()) {
                applied_ = transform().LocalPosition().XY();
            }
        }
    }

private:
    // The anchors' box in the parent's space (relative to the parent's pivot).
    void AnchorBox(Vector2& min, Vector2& max) const;
    Vector2 ReferencePoint() const;
    // The same against a known parent rectangle.
    void AnchorBoxIn(const UIRect& parent, Vector2& min, Vector2& max) const;
    Vector2 ReferencePointIn(const UIRect& parent) const;
    Vector2 SizeIn(const UIRect& parent) const;
    UIRect RectIn(const UIRect& parent) const;
    void ApplyLayoutIn(const UIRect& parent);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchored_;
    Vector2 sizeDelta_{100.0f, 100.0f};
    // The local position the last layout wrote.
    Vector2 applied_;
};

} // namespace engine
