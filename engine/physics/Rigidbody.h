#pragma once

// A moving body. Each physics step moves it by its velocity (plus gravity when
// `UseGravity` is on, which it is not by default in a game seen from above),
// or to the place given to MovePosition since the last step. A dynamic body
// (not kinematic) is then pushed out of the solid colliders it overlaps; a
// kinematic one goes exactly where its velocity or MovePosition sends it and
// pushes dynamic bodies aside. Separation moves positions only: velocities
// stay what the game set. Bodies do not turn.
//
// The body owns the colliders on its own object and on children that have no
// nearer body. A disabled body is as if absent: it does not move and its
// colliders are static.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class PhysicsSystem;
namespace phys {
class PhysicsScene;
}

struct RigidbodyConstraints {
    static constexpr uint32_t None = 0;
    static constexpr uint32_t FreezePositionX = 1u << 0;
    static constexpr uint32_t FreezePositionY = 1u << 1;
    static constexpr uint32_t FreezePositionZ = 1u << 2;
    static constexpr uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
};

class Rigidbody final : public Behaviour {
    ENGINE_COMPONENT(Rigidbody)

    Rigidbody() = default;
    // A copy keeps the settings; a pending MovePosition stays with the original.
    Rigidbody(const Rigidbody& other);
    Rigidbody& operator=(const Rigidbody&) = delete;
    ~Rigidbody() override;

    Vector3 Velocity() const { return velocity_; }
    // Refuses a non-finite velocity with an error line.
    bool SetVelocity(Vector3 velocity);

    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic) { isKinematic_ = kinematic; }
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool gravity) { useGravity_ = gravity; }

    // RigidbodyConstraints bits: frozen axes are never changed by the physics
    // step (velocity, MovePosition or separation); setting the position
    // directly still moves them.
    uint32_t Constraints() const;
    void SetConstraints(uint32_t constraints);

    // The object's world position.
    Vector3 Position() const;
    // Moves the object there at once.
    void SetPosition(Vector3 position);
    // Moves the body to `position` in the next physics step (in place of its
    // velocity for that step); called from FixedUpdate, that is the step about
    // to run. The last call before the step wins. Refuses a non-finite place.
    bool MovePosition(Vector3 position);
    bool HasPendingMove() const { return hasMove_; }

    bool IsInSimulation() const { return registryIndex_ >= 0; }

    template <class V>
    void Fields(V& v)
    {
        v("Velocity", velocity_);
        v("IsKinematic", isKinematic_);
        v("UseGravity", useGravity_);
        v("FreezePositionX", freezeX_);
        v("FreezePositionY", freezeY_);
        v("FreezePositionZ", freezeZ_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    friend class phys::PhysicsScene;
    friend class Collider;

    // Points the colliders of this object's tree at their nearest body.
    void RelinkColliders();
    static void RelinkTree(GameObject& go);

    Vector3 velocity_;
    bool isKinematic_ = false;
    bool useGravity_ = false;
    bool freezeX_ = false;
    bool freezeY_ = false;
    bool freezeZ_ = false;

    // Simulation bookkeeping, never copied.
    Vector3 movePosition_;
    bool hasMove_ = false;
    int32_t registryIndex_ = -1;
    int32_t stepIndex_ = -1;
    uint64_t stepSerial_ = 0; // the physics step that stepIndex_ belongs to
};

// The enabled body a collider belongs to: on its object or the nearest parent.
Rigidbody* FindAttachedRigidbody(const Collider& collider);

} // namespace engine
