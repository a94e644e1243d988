/*
 * Turns a local radius and the object's placement into a world circle.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(SphereCollider);

bool SphereCollider::SetRadius(float radius)
{
    if (!CheckSize(radius, "Radius")) return false;
    radius_ = radius;
    ShapeChanged();
    return true;
}

phys::WorldShape SphereCollider::ComputeWorldShape() const
{
    Vector2 center;
    Vector2 scale;
    Placement(center, scale);
    // A circle can't stretch: radius 0.5 at scale (2, 3) becomes 1.5.
    return phys::WorldShape::Circle(center, radius_ * (scale.x > scale.y ? scale.x : scale.y));
}

} // namespace engine
