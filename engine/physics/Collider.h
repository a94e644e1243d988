#pragma once

// Base of the three collider shapes. Colliders live in the XY plane (the game
// is seen from above, down the z axis): a shape is placed by its object's
// world position, its turn about z and its x / y scale; turns about other
// axes and the z scale are ignored.
//
// A collider takes part while it is enabled on an active scene object. It
// belongs to the Rigidbody on its own object or, failing that, on the nearest
// parent (looked up when the collider or the body is enabled); colliders of
// one body never meet each other, nor do two colliders of the same object.
//
// Which pairs report (see PhysicsSystem.h for when):
// - a trigger pair (at least one of the two is a trigger) reports trigger
//   enter / stay / exit when at least one of the two has a Rigidbody,
//   kinematic or not; triggers never push anything;
// - a solid pair (neither is a trigger) is pushed apart and reports
//   collision-enter when at least one of the two has a non-kinematic
//   Rigidbody;
// - and in both cases only when the layer collision matrix lets the two
//   objects' layers meet (Physics::IgnoreLayerCollision).
//
// Setters refuse non-finite and negative sizes with an error line and keep
// the old value.

#include <cstdint>
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Geometry.h"

namespace engine {

class Rigidbody;
class PhysicsSystem;
namespace phys {
class PhysicsScene;
}

enum class ColliderShape : uint8_t { Sphere, Box, Capsule };

class Collider : public Behaviour {
public:
    ~Collider() override;

    ColliderShape ShapeKind() const { return shape_; }

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // Offset of the shape in the object's own frame.
    Vector3 Center() const { return center_; }
    bool SetCenter(Vector3 center);

    // The body this collider belongs to, or null (a static collider).
    Rigidbody* AttachedRigidbody() const;

    // True while enabled on an active scene object: the collider is seen by
    // the physics step and by the queries.
    bool IsInSimulation() const { return registryIndex_ >= 0; }

    // For a circle trigger without a body at the object's centre, such as a
    // bullet's, whose owner promises that its object's layer stays as it is:
    // the physics then keeps its circle in a list of its own, which the
    // object's transform keeps up to date, and neither the step nor a query
    // visits the collider or the object for it. A change of its shape,
    // trigger flag or body ends this (so does disabling it). Refused (false)
    // for any other collider, one out of the simulation, or a second one on
    // the same object.
    bool Settle();
    bool IsSettled() const;
    // For an owner that moves many settled objects itself and writes their
    // circles in one pass (the bullet motion), which it then does instead of
    // telling the transform's watcher (Transform::SetPoseUnwatched): the
    // circle's ticket, and the write (circle k to centers[k] with world radius
    // radii[k]). A ticket taken before the collider last unsettled, or before
    // its object was given a parent, writes nothing.
    struct SettledTicket {
        int32_t slot = -1;
        uint32_t stamp = 0;
    };
    SettledTicket Ticket() const;
    static void PlaceSettled(std::span<const SettledTicket> tickets, std::span<const Vector3> centers,
                             std::span<const float> radii);

    // The shape as it stands now, in world space.
    phys::WorldShape CurrentShape() const { return ComputeWorldShape(); }
    Aabb Bounds() const { return ComputeWorldShape().Bounds(); }

    template <class V>
    void Fields(V& v)
    {
        v("Center", center_);
        v("IsTrigger", isTrigger_);
    }

protected:
    explicit Collider(ColliderShape shape) : shape_(shape) {}
    // A copy keeps the settings and starts outside the simulation.
    Collider(const Collider& other);
    Collider& operator=(const Collider&) = delete;

    void OnEnable() override;
    void OnDisable() override;

    virtual phys::WorldShape ComputeWorldShape() const = 0;

    // Tells the queries that the shape changed since they last looked.
    void ShapeChanged();
    // Error line and false for a non-finite or negative size.
    bool CheckSize(float value, const char* what) const;

    // Placement shared by the shapes: world centre of the shape and the
    // object's x / y scale; its turn about z as its own x axis.
    void Placement(Vector2& worldCenter, Vector2& scale) const;
    Vector2 WorldAxis() const;

private:
    friend class Rigidbody;
    friend class PhysicsSystem;
    friend class phys::PhysicsScene;

    Vector3 center_;
    bool isTrigger_ = false;
    ColliderShape shape_ = ColliderShape::Sphere;

    void SetBody(Rigidbody* body);

    // Simulation bookkeeping, never copied. The body is held weakly: a
    // collider moved to another parent after it was linked must not reach a
    // body that is gone.
    Rigidbody* body_ = nullptr;
    uint64_t bodyId_ = 0;
    uint32_t bodySlot_ = 0;
    int32_t registryIndex_ = -1;
    uint32_t shapeVersion_ = 0;
    uint64_t loggedEpoch_ = 0;
};

} // namespace engine
