#pragma once

// A circle in the XY plane: Radius (default 0.5) around Center, scaled by the
// larger of the object's x and y scale.

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/FieldRules.h"
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider)

    SphereCollider() : Collider(ColliderShape::Sphere) {}
    SphereCollider(const SphereCollider&) = default;

    float Radius() const { return radius_; }
    bool SetRadius(float radius);

    template <class V>
    void Fields(V& v)
    {
        Collider::Fields(v);
        v("Radius", radius_, Ranges::TouchRadius);
    }

private:
    phys::WorldShape ComputeWorldShape() const override;

    float radius_ = 0.5f;
};

} // namespace engine
