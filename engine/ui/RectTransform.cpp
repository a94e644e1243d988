/*
 * Computes rectangles on demand by walking up the parents, and keeps the stored anchored position
 * in step with the Transform's local position. A query climbs until it meets a Canvas or an object
 * without a parent. SetAnchoredPosition, SyncFromTransform and ApplyLayout each end by recording
 * the local position in applied_; a later difference from it is taken as a move made through the
 * Transform.
 */
#include "engine/ui/RectTransform.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

UIRect Centred(Vector2 size) { return {-0.5f * size.x, -0.5f * size.y, size.x, size.y}; }

// An object without a parent gets a default rectangle, which ends the mutual recursion with
// RectOf.
UIRect ParentRect(const Transform& t)
{
    const Transform* parent = t.Parent();
    return parent != nullptr ? RectTransform::RectOf(*parent) : UIRect{};
}

} // namespace

UIRect RectTransform::RectOf(const Transform& t)
{
    const GameObject& go = t.gameObject();
    // The canvas is tested first, so on an object with both components its size wins over the
    // RectTransform.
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

void RectTransform::AnchorBox(Vector2& min, Vector2& max) const
{
    const UIRect parent = ParentRect(transform());
    min = {parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
    max = {parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
}

// The pivot picks a point inside the anchors' box. For a centred 200 x 100 parent, both anchors at
// (0, 1) give (-100, 50), so an anchored position of (20, -20) lands at local (-80, 30).
Vector2 RectTransform::ReferencePoint() const
{
    Vector2 min;
    Vector2 max;
    AnchorBox(min, max);
    return {min.x + (max.x - min.x) * pivot_.x, min.y + (max.y - min.y) * pivot_.y};
}

Vector2 RectTransform::AnchoredPosition() const
{
    const Vector2 local = transform().LocalPosition().XY();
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

Vector2 RectTransform::Size() const
{
    Vector2 min;
    Vector2 max;
    AnchorBox(min, max);
    // Anchors from 0 to 1 across a parent 200 wide, with a SizeDelta of -20, give 180.
    return (max - min) + sizeDelta_;
}

void RectTransform::SetSize(Vector2 size)
{
    Vector2 min;
    Vector2 max;
    AnchorBox(min, max);
    sizeDelta_ = size - (max - min);
}

UIRect RectTransform::Rect() const
{
    const Vector2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SyncFromTransform()
{
    const Vector2 local = transform().LocalPosition().XY();
    anchored_ = local - ReferencePoint();
    applied_ = local;
}

void RectTransform::ApplyLayout()
{
    const Vector2 ref = ReferencePoint();
    const Vector3 local = transform().LocalPosition();
    if (local.x != applied_.x || local.y != applied_.y) {
        anchored_ = local.XY() - ref;
    }
    const Vector2 placed = ref + anchored_;
    if (placed.x != local.x || placed.y != local.y) {
        transform().SetLocalPosition({placed.x, placed.y, local.z});
    }
    // Recorded even when nothing was written; otherwise the next call would mistake this placement
    // for an outside move and stop following the anchors.
    applied_ = placed;
}

REGISTER_COMPONENT(RectTransform);

} // namespace engine
