/*
 * Checks and stores the capsule's settings and builds its world shape from them. The setters bump
 * the shape version through ShapeChanged(), and ComputeWorldShape() reads the object's transform
 * afresh on each call.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

REGISTER_COMPONENT(CapsuleCollider);

bool CapsuleCollider::SetRadius(float radius)
{
    if (!CheckSize(radius, "Radius")) return false;
    radius_ = radius;
    ShapeChanged();
    return true;
}

bool CapsuleCollider::SetHeight(float height)
{
    if (!CheckSize(height, "Height")) return false;
    height_ = height;
    ShapeChanged();
    return true;
}

void CapsuleCollider::SetDirection(CapsuleDirection direction)
{
    direction_ = direction;
    ShapeChanged();
}

phys::WorldShape CapsuleCollider::ComputeWorldShape() const
{
    Vector2 center;
    Vector2 scale;
    Placement(center, scale);
    if (direction_ == CapsuleDirection::Z) {
        // The larger scale wins, so an unevenly scaled object still gets a true circle.
        return phys::WorldShape::Circle(center, radius_ * (scale.x > scale.y ? scale.x : scale.y));
    }
    const bool alongX = direction_ == CapsuleDirection::X;
    const float radius = radius_ * (alongX ? scale.y : scale.x);
    const float halfHeight = height_ * 0.5f * (alongX ? scale.x : scale.y);
    // The caps are part of the height: radius 0.5 and height 2 at scale 1 leave a half segment of
    // 0.5. A short capsule gets 0 instead of a negative length.
    const float halfSegment = halfHeight > radius ? halfHeight - radius : 0.0f;
    const Vector2 x = WorldAxis();
    const Vector2 axis = alongX ? x : Vector2 {-x.y, x.x};
    return phys::WorldShape::Capsule(center - axis * halfSegment, center + axis * halfSegment, radius);
}

} // namespace engine
