#pragma once

// A capsule in the XY plane: a segment along the object's own x or y axis
// (Direction), Height long from end to end with the round caps included, grown
// by Radius. Height is scaled by the object's scale along that axis and the
// radius by its other in-plane scale; a capsule no taller than its width is a
// circle. A capsule standing along z is seen from above as a circle.

#include <cstdint>

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldRules.h"
#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection : uint8_t { X = 0, Y = 1, Z = 2 };
ENGINE_ENUM_NAMES(CapsuleDirection, X, Y, Z)

class CapsuleCollider final : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)

    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    CapsuleCollider(const CapsuleCollider&) = default;

    float Radius() const { return radius_; }
    bool SetRadius(float radius);
    float Height() const { return height_; }
    bool SetHeight(float height);
    CapsuleDirection Direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

    template <class V>
    void Fields(V& v)
    {
        Collider::Fields(v);
        v("Radius", radius_, Ranges::TouchRadius);
        v("Height", height_, AtLeast(0));
        v("Direction", direction_);
    }

private:
    phys::WorldShape ComputeWorldShape() const override;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    CapsuleDirection direction_ = CapsuleDirection::Y;
};

} // namespace engine
