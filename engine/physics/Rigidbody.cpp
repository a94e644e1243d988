/*
 * Holds a body's settings and keeps two links current as it comes and goes: its entry in the
 * physics scene and the body each collider points to. Enabling or disabling changes the entry
 * first, then walks the object's tree so that each simulated collider searches upward again for
 * its body. Velocity and the pending move are only stored here; the physics step applies them
 * later.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

REGISTER_COMPONENT(Rigidbody);

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

Rigidbody* FindAttachedRigidbody(const Collider& collider)
{
    // Comparing exact types is enough because Rigidbody is final.
    const ComponentType& bodyType = Rigidbody::StaticType();
    for (const Transform* t = &collider.transform(); t != nullptr; t = t->Parent()) {
        for (Component* c : t->gameObject().Components()) {
            if (&c->Type() == &bodyType) {
                auto* body = static_cast<Rigidbody*>(c);
                // An unregistered body doesn't end the search: with a disabled body on a child and
                // an enabled one on its parent, the parent's is returned.
                if (body->IsInSimulation()) return body;
            }
        }
    }
    return nullptr;
}

Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      velocity_(other.velocity_),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      freezeX_(other.freezeX_),
      freezeY_(other.freezeY_),
      freezeZ_(other.freezeZ_)
{
}

Rigidbody::~Rigidbody()
{
    // Without this the scene would keep a pointer to a destroyed body.
    if (registryIndex_ >= 0) {
        phys::PhysicsScene::Instance().Remove(*this);
    }
}

bool Rigidbody::SetVelocity(Vector3 velocity)
{
    if (!Finite(velocity)) {
        Log::Error("Rigidbody of \"{}\": velocity must be finite", HasGameObject() ? gameObject().name : name);
        return false;
    }
    velocity_ = velocity;
    return true;
}

uint32_t Rigidbody::Constraints() const
{
    // Freezing X and Z gives 1 | 4 = 5.
    return (freezeX_ ? RigidbodyConstraints::FreezePositionX : 0u) |
           (freezeY_ ? RigidbodyConstraints::FreezePositionY : 0u) |
           (freezeZ_ ? RigidbodyConstraints::FreezePositionZ : 0u);
}

void Rigidbody::SetConstraints(uint32_t constraints)
{
    freezeX_ = (constraints & RigidbodyConstraints::FreezePositionX) != 0;
    freezeY_ = (constraints & RigidbodyConstraints::FreezePositionY) != 0;
    freezeZ_ = (constraints & RigidbodyConstraints::FreezePositionZ) != 0;
}

Vector3 Rigidbody::Position() const { return transform().Position(); }

void Rigidbody::SetPosition(Vector3 position)
{
    if (!Finite(position)) {
        Log::Error("Rigidbody of \"{}\": position must be finite", HasGameObject() ? gameObject().name : name);
        return;
    }
    transform().SetPosition(position);
}

bool Rigidbody::MovePosition(Vector3 position)
{
    if (!Finite(position)) {
        Log::Error("Rigidbody of \"{}\": MovePosition needs a finite place", HasGameObject() ? gameObject().name : name);
        return false;
    }
    movePosition_ = position;
    hasMove_ = true;
    return true;
}

void Rigidbody::OnEnable()
{
    // Registration must come before relinking, since the search accepts only registered bodies.
    phys::PhysicsScene::Instance().Add(*this);
    RelinkColliders();
}

void Rigidbody::OnDisable()
{
    // Once removed, this body is skipped by the search, so its colliders pass to an enabled body
    // further up, or to null.
    phys::PhysicsScene::Instance().Remove(*this);
    // A target left pending would otherwise move the body after it is enabled again.
    hasMove_ = false;
    RelinkColliders();
}

void Rigidbody::RelinkColliders() { RelinkTree(gameObject()); }

void Rigidbody::RelinkTree(GameObject& go)
{
    for (Component* c : go.Components()) {
        if (!c->IsBehaviour()) continue;
        if (auto* collider = dynamic_cast<Collider*>(c); collider != nullptr && collider->IsInSimulation()) {
            // Searching afresh for each collider lets a nearer body on a child keep its own
            // colliders.
            collider->SetBody(FindAttachedRigidbody(*collider));
        }
    }
    for (Transform* child : go.transform().Children()) {
        RelinkTree(child->gameObject());
    }
}

} // namespace engine
