/*
 * Turns a box's size and its object's placement into a world-space box, and reports each accepted
 * size change through ShapeChanged().
 */
#include "engine/physics/BoxCollider.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(BoxCollider);

bool BoxCollider::SetSize(Vector3 size)
{
    // All three sides are checked before anything is stored.
    if (!CheckSize(size.x, "Size.x") || !CheckSize(size.y, "Size.y") || !CheckSize(size.z, "Size.z")) return false;
    size_ = size;
    ShapeChanged();
    return true;
}

phys::WorldShape BoxCollider::ComputeWorldShape() const
{
    Vector2 center;
    Vector2 scale;
    Placement(center, scale);
    return phys::WorldShape::Box(center, {size_.x * scale.x * 0.5f, size_.y * scale.y * 0.5f}, WorldAxis());
}

} // namespace engine
