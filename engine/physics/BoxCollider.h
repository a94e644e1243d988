#pragma once

// A box in the XY plane: Size (default 1 x 1) around Center, turned with its
// object about z and scaled by its x and y scale. Size.z is kept for data but
// plays no part.

#include "engine/assets/FieldRules.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)

    BoxCollider() : Collider(ColliderShape::Box) {}
    BoxCollider(const BoxCollider&) = default;

    Vector3 Size() const { return size_; }
    // Every side finite and >= 0.
    bool SetSize(Vector3 size);

    template <class V>
    void Fields(V& v)
    {
        Collider::Fields(v);
        v("Size", size_,
          Rule([](const Vector3& s) { return s.x >= 0.0f && s.y >= 0.0f && s.z >= 0.0f; }, "every side must be >= 0"));
    }

private:
    phys::WorldShape ComputeWorldShape() const override;

    Vector3 size_ = Vector3::One();
};

} // namespace engine
