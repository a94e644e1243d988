/*
 * Keeps a collider's settings and its link to the physics scene in step. Enabling registers it,
 * finds its body and marks its shape changed; disabling or destroying it takes it out again.
 * Settled-circle calls pass straight to the scene, while Placement and WorldAxis reduce the
 * object's 3D transform to the XY plane for the shapes.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// The registry index and body link keep their defaults; with a copied index the destructor would
// call Remove for a collider that was never added.
Collider::Collider(const Collider& other)
    : Behaviour(other), center_(other.center_), isTrigger_(other.isTrigger_), shape_(other.shape_)
{
}

Collider::~Collider()
{
    if (registryIndex_ >= 0) {
        phys::PhysicsScene::Instance().Remove(*this);
    }
}

void Collider::SetIsTrigger(bool trigger)
{
    isTrigger_ = trigger;
    phys::PhysicsScene::Instance().Unsettle(*this);
}

bool Collider::Settle() { return phys::PhysicsScene::Instance().Settle(*this); }

bool Collider::IsSettled() const { return phys::PhysicsScene::Instance().IsSettled(*this); }

Collider::SettledTicket Collider::Ticket() const { return phys::PhysicsScene::Instance().TicketOf(*this); }

void Collider::PlaceSettled(std::span<const SettledTicket> tickets, std::span<const Vector3> centers,
                            std::span<const float> radii)
{
    phys::PhysicsScene::Instance().PlaceCircles(tickets, centers, radii);
}

bool Collider::SetCenter(Vector3 center)
{
    // z counts too: on an object tilted about x or y it shifts the shape within the plane.
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
        Log::Error("{} of \"{}\": Center must be finite", TypeName(), HasGameObject() ? gameObject().name : name);
        return false;
    }
    center_ = center;
    ShapeChanged();
    return true;
}

bool Collider::CheckSize(float value, const char* what) const
{
    if (std::isfinite(value) && value >= 0.0f) return true;
    Log::Error("{} of \"{}\": {} must be a finite number >= 0, got {}", TypeName(),
               HasGameObject() ? gameObject().name : name, what, value);
    return false;
}

void Collider::OnEnable()
{
    phys::PhysicsScene::Instance().Add(*this);
    SetBody(FindAttachedRigidbody(*this));
    ShapeChanged();
}

void Collider::OnDisable()
{
    phys::PhysicsScene::Instance().Remove(*this);
    SetBody(nullptr);
}

void Collider::SetBody(Rigidbody* body)
{
    phys::PhysicsScene::Instance().Unsettle(*this);
    body_ = body;
    // Id and slot are stored beside the pointer so that AttachedRigidbody can check the body
    // without dereferencing it.
    bodyId_ = body != nullptr ? body->GetInstanceID() : 0;
    bodySlot_ = body != nullptr ? body->RegistrySlot() : 0;
}

Rigidbody* Collider::AttachedRigidbody() const
{
    // The slot test must come before the call on body_, which may point to a destroyed body.
    if (body_ == nullptr || !detail::SlotHolds(bodySlot_, bodyId_) || !body_->IsInSimulation()) return nullptr;
    return body_;
}

void Collider::ShapeChanged()
{
    ++shapeVersion_;
    phys::PhysicsScene::Instance().NoteChanged(*this);
}

void Collider::Placement(Vector2& worldCenter, Vector2& scale) const
{
    const Transform& t = transform();
    const bool centred = center_.x == 0.0f && center_.y == 0.0f && center_.z == 0.0f;
    worldCenter = (centred ? t.Position() : t.TransformPoint(center_)).XY();
    const Vector3 s = t.LossyScale();
    // Mirroring keeps sizes positive: a scale of -2 counts as 2.
    scale = {std::fabs(s.x), std::fabs(s.y)};
}

Vector2 Collider::WorldAxis() const
{
    const Quaternion q = transform().Rotation();
    if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) {
        return {1.0f, 0.0f};
    }
    // A tilt shortens the projection, so it is normalised: 60 degrees about y leaves a length of
    // 0.5.
    const Vector2 x = (q * Vector3::Right()).XY();
    const float len = x.Magnitude();
    if (len > 1e-4f) {
        return x / len;
    }
    // Turned so far about x or y that its own x axis stands on end: read the
    // turn from its y axis instead.
    const Vector2 y = (q * Vector3::Up()).XY();
    // A quarter turn clockwise takes y to x: (-1, 0) gives (0, 1).
    const float ly = y.Magnitude();
    return ly > 1e-4f ? Vector2 {y.y / ly, -y.x / ly} : Vector2 {1.0f, 0.0f};
}

} // namespace engine
