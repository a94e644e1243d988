/*
 * Works out UI rectangles and writes layout positions into Transforms. A query that is not handed
 * a parent rectangle asks RectOf for it, which climbs until it meets a Canvas or runs out of
 * parents; the variants ending in In take it from the caller, so a walk down the tree skips the
 * climb. Layout and position setters share anchored_, the wanted offset, and applied_, the last
 * position laid out, whose mismatch with the Transform reveals an outside move.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

UIRect Centred(Vector2 size) { return {-0.5f * size.x, -0.5f * size.y, size.x, size.y}; }

UIRect ParentRect(const Transform& t)
{
    const Transform* parent = t.Parent();
    // A root has no rectangle to hang from: its anchors collapse to the point 0 and its size is
    // just SizeDelta.
    return parent != nullptr ? RectTransform::RectOf(*parent) : UIRect{};
}

} // namespace

UIRect RectTransform::RectOf(const Transform& t)
{
    const GameObject& go = t.gameObject();
    // A Canvas wins over a RectTransform on the same object, here as in LayOutIn and
    // ApplyLayoutOf.
    if (const Canvas* canvas = go.GetComponent<Canvas>()) {
        return Centred(canvas->Size());
    }
    if (const RectTransform* rt = go.GetComponent<RectTransform>()) {
        return rt->Rect();
    }
    // Filling the parent means covering the parent's own rectangle, which
    // sits about the parent's pivot, not about its centre: a child placed at
    // its parent's origin shares that rectangle exactly.
    return ParentRect(t);
}

Vector2 RectTransform::SizeOf(const Transform& t) { return RectOf(t).Size(); }

void RectTransform::ApplyLayoutOf(Transform& t)
{
    if (RectTransform* rt = t.gameObject().GetComponent<RectTransform>()) {
        if (t.gameObject().GetComponent<Canvas>() == nullptr) {
            rt->ApplyLayout();
        }
    }
}

UIRect RectTransform::LayOutIn(Transform& t, const UIRect& parentRect)
{
    GameObject& go = t.gameObject();
    if (const Canvas* canvas = go.GetComponent<Canvas>()) {
        return Centred(canvas->Size());
    }
    RectTransform* rt = go.GetComponent<RectTransform>();
    if (rt == nullptr) {
        return parentRect;
    }
    rt->ApplyLayoutIn(parentRect);
    return rt->RectIn(parentRect);
}

void RectTransform::AnchorBox(Vector2& min, Vector2& max) const { AnchorBoxIn(ParentRect(transform()), min, max); }

void RectTransform::AnchorBoxIn(const UIRect& parent, Vector2& min, Vector2& max) const
{
    // In an 800 x 600 parent with a centred pivot (x -400, y -300), an anchor of (0, 1) gives -400
    // + 0 * 800 = -400 and -300 + 1 * 600 = 300, the top-left corner.
    min = {parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
    max = {parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
}

Vector2 RectTransform::ReferencePoint() const { return ReferencePointIn(ParentRect(transform())); }

Vector2 RectTransform::ReferencePointIn(const UIRect& parent) const
{
    Vector2 min;
    Vector2 max;
    AnchorBoxIn(parent, min, max);
    return {min.x + (max.x - min.x) * pivot_.x, min.y + (max.y - min.y) * pivot_.y};
}

Vector2 RectTransform::AnchoredPosition() const
{
    const Vector2 local = transform().LocalPosition().XY();
    // Moved since the last layout, so answer with the offset a layout would now take over; nothing
    // is stored here.
    if (local.x != applied_.x || local.y != applied_.y) {
        return local - ReferencePoint();
    }
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    anchored_ = position;
    const Vector2 local = ReferencePoint() + position;
    const float z = transform().LocalPosition().z;
    transform().SetLocalPosition({local.x, local.y, z});
    applied_ = local;
}

Vector2 RectTransform::Size() const { return SizeIn(ParentRect(transform())); }

Vector2 RectTransform::SizeIn(const UIRect& parent) const
{
    Vector2 min;
    Vector2 max;
    AnchorBoxIn(parent, min, max);
    // Equal anchors span nothing and leave SizeDelta alone; anchors 0 and 1 across a parent 800
    // wide with SizeDelta -20 give 780.
    return (max - min) + sizeDelta_;
}

void RectTransform::SetSize(Vector2 size)
{
    Vector2 min;
    Vector2 max;
    AnchorBox(min, max);
    sizeDelta_ = size - (max - min);
}

UIRect RectTransform::Rect() const { return RectIn(ParentRect(transform())); }

UIRect RectTransform::RectIn(const UIRect& parent) const
{
    const Vector2 size = SizeIn(parent);
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SyncFromTransform()
{
    const Vector2 local = transform().LocalPosition().XY();
    anchored_ = local - ReferencePoint();
    applied_ = local;
}

void RectTransform::ApplyLayout() { ApplyLayoutIn(ParentRect(transform())); }

void RectTransform::ApplyLayoutIn(const UIRect& parent)
{
    const Vector2 ref = ReferencePointIn(parent);
    const Vector3 local = transform().LocalPosition();
    if (local.x != applied_.x || local.y != applied_.y) {
        anchored_ = local.XY() - ref;
    }
    const Vector2 placed = ref + anchored_;
    if (placed.x != local.x || placed.y != local.y) {
        transform().SetLocalPosition({placed.x, placed.y, local.z});
    }
    // Kept even when nothing was written. Were it stale, the next layout would take its own write
    // for an outside move and recompute anchored_, and the element would stop following its
    // anchors.
    applied_ = placed;
}

REGISTER_COMPONENT(RectTransform);

} // namespace engine
