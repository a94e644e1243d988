#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::phys {

namespace {

// Beyond this many colliders changed since the snapshot, a fresh snapshot is
// cheaper than reading them all live on every query.
constexpr std::size_t kChangeLogSlack = 256;

} // namespace

PhysicsScene& PhysicsScene::Instance()
{
    // Never torn down: colliders freed during static destruction still find it.
    static PhysicsScene* scene = new PhysicsScene();
    return *scene;
}

PhysicsScene::PhysicsScene() { ResetLayers(); }

void PhysicsScene::ResetLayers()
{
    for (uint32_t& m : layerMasks_) {
        m = 0xFFFFFFFFu;
    }
}

void PhysicsScene::Add(Collider& collider)
{
    if (collider.registryIndex_ >= 0) return;
    collider.registryIndex_ = static_cast<int32_t>(colliders_.size());
    GameObject& go = collider.gameObject();
    colliders_.push_back(Entry {&collider, &go, go.GetWorld(), collider.GetInstanceID(), go.GetInstanceID(),
                                collider.RegistrySlot(), go.RegistrySlot()});
}

void PhysicsScene::Remove(Collider& collider)
{
    const int32_t index = collider.registryIndex_;
    if (index < 0) return;
    const Entry last = colliders_.back();
    colliders_[static_cast<std::size_t>(index)] = last;
    last.collider->registryIndex_ = index;
    colliders_.pop_back();
    collider.registryIndex_ = -1;
}

bool PhysicsScene::Settle(Collider& collider)
{
    const int32_t index = collider.registryIndex_;
    if (index < 0 || collider.shape_ != ColliderShape::Sphere || !collider.isTrigger_ || collider.body_ != nullptr)
        return false;
    if (!(collider.center_.x == 0.0f && collider.center_.y == 0.0f && collider.center_.z == 0.0f)) return false;
    Entry& e = colliders_[static_cast<std::size_t>(index)];
    e.settled = &collider.transform();
    e.settledRadius = static_cast<const SphereCollider&>(collider).Radius();
    e.settledVersion = collider.shapeVersion_;
    e.settledLayer = static_cast<uint8_t>(e.object->layer & 31);
    return true;
}

void PhysicsScene::Unsettle(Collider& collider)
{
    const int32_t index = collider.registryIndex_;
    if (index >= 0) colliders_[static_cast<std::size_t>(index)].settled = nullptr;
}

bool PhysicsScene::IsSettled(const Collider& collider) const
{
    const int32_t index = collider.registryIndex_;
    return index >= 0 && colliders_[static_cast<std::size_t>(index)].settled != nullptr;
}

void PhysicsScene::NoteChanged(Collider& collider)
{
    Unsettle(collider);
    if (collider.registryIndex_ < 0 || collider.loggedEpoch_ == epoch_) return;
    collider.loggedEpoch_ = epoch_;
    changeLog_.push_back(Logged {&collider, collider.GetInstanceID(), collider.RegistrySlot()});
}

void PhysicsScene::Add(Rigidbody& body)
{
    if (body.registryIndex_ >= 0) return;
    body.registryIndex_ = static_cast<int32_t>(bodies_.size());
    bodies_.push_back(&body);
}

void PhysicsScene::Remove(Rigidbody& body)
{
    const int32_t index = body.registryIndex_;
    if (index < 0) return;
    Rigidbody* last = bodies_.back();
    bodies_[static_cast<std::size_t>(index)] = last;
    last->registryIndex_ = index;
    bodies_.pop_back();
    body.registryIndex_ = -1;
}

bool PhysicsScene::Finite(const WorldShape& s)
{
    return std::isfinite(s.center.x) && std::isfinite(s.center.y) && std::isfinite(s.radius) &&
           std::isfinite(s.half.x) && std::isfinite(s.half.y) && std::isfinite(s.axis.x) && std::isfinite(s.axis.y);
}

void PhysicsScene::Gather(const World& world, uint64_t stepSerial)
{
    ++epoch_;
    changeLog_.clear();
    snapshotValid_ = false;
    proxies_.clear();
    boxes_.clear();
    withBody_.clear();
    solids_.clear();
    double sizeSum = 0.0;
    const std::size_t count = colliders_.size();
    // Colliders and objects are scattered over the heap; asking for them a few
    // entries ahead hides most of the wait for memory.
    constexpr std::size_t kAhead = 6;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count && colliders_[i + kAhead].settled != nullptr) {
            const char* t = reinterpret_cast<const char*>(colliders_[i + kAhead].settled);
            __builtin_prefetch(t + 64);
        } else if (i + kAhead < count) {
            const Entry& next = colliders_[i + kAhead];
            const char* c = reinterpret_cast<const char*>(next.collider);
            __builtin_prefetch(c);
            __builtin_prefetch(c + 64);
            __builtin_prefetch(c + 128);
            const char* t = reinterpret_cast<const char*>(&next.object->transform());
            __builtin_prefetch(t + 64);
            __builtin_prefetch(t + 128);
            __builtin_prefetch(&next.object->layer);
        }
        const Entry& e = colliders_[i];
        if (e.world != &world) continue;
        Collider* c = e.collider;
        if (e.settled != nullptr) {
            // As SphereCollider::ComputeWorldShape, from the transform alone.
            const Vector3 s = e.settled->LossyScale();
            const float sx = std::fabs(s.x);
            const float sy = std::fabs(s.y);
            Proxy p;
            p.shape = WorldShape::Circle(e.settled->Position().XY(), e.settledRadius * (sx > sy ? sx : sy));
            if (!Finite(p.shape)) continue;
            p.collider = c;
            p.id = e.id;
            p.slot = e.slot;
            p.version = e.settledVersion;
            p.entry = static_cast<uint32_t>(i);
            p.objectSlot = e.objectSlot;
            p.layer = e.settledLayer;
            p.flags = kProxyTrigger;
            const Aabb box = p.shape.Bounds();
            sizeSum += std::max(box.max.x - box.min.x, box.max.y - box.min.y);
            // A trigger without a body: in neither the body list nor the solid one.
            boxes_.push_back(box);
            proxies_.push_back(p);
            continue;
        }
        Proxy p;
        p.shape = c->ComputeWorldShape();
        if (!Finite(p.shape)) continue;
        p.collider = c;
        p.id = e.id;
        p.slot = e.slot;
        p.version = c->shapeVersion_;
        p.entry = static_cast<uint32_t>(i);
        p.objectSlot = e.objectSlot;
        p.layer = static_cast<uint8_t>(e.object->layer & 31);
        uint8_t flags = c->isTrigger_ ? kProxyTrigger : 0;
        if (const Rigidbody* body = c->body_ != nullptr ? c->AttachedRigidbody() : nullptr; body != nullptr) {
            flags |= kProxyHasBody;
            if (!body->isKinematic_) flags |= kProxyDynamic;
            if (stepSerial != 0) {
                if (body->stepSerial_ == stepSerial) {
                    p.body = body->stepIndex_;
                } else {
                    // Not moved by this step (cannot happen for a body of this
                    // world): the collider acts as a static one.
                    flags &= static_cast<uint8_t>(~(kProxyHasBody | kProxyDynamic));
                }
            }
        }
        p.flags = flags;
        const Aabb box = p.shape.Bounds();
        sizeSum += std::max(box.max.x - box.min.x, box.max.y - box.min.y);
        const auto index = static_cast<uint32_t>(proxies_.size());
        if (flags & kProxyHasBody) withBody_.push_back(index);
        if (!(flags & kProxyTrigger)) solids_.push_back(index);
        boxes_.push_back(box);
        proxies_.push_back(p);
    }
    sizeSum_ = sizeSum;
}

void PhysicsScene::MoveProxy(uint32_t index, Vector2 delta)
{
    Translate(proxies_[index].shape, delta);
    Aabb& b = boxes_[index];
    b.min += delta;
    b.max += delta;
}

void PhysicsScene::BuildGrid(float cellSize)
{
    members_.resize(proxies_.size());
    for (uint32_t i = 0; i < members_.size(); ++i) {
        members_[i] = i;
    }
    if (!(cellSize > 0.0f)) {
        // Finest cells about twice the mean collider size: the crowd of small
        // colliders (bullets) sits on the finest level, a few per cell.
        const float mean = MeanSize();
        cellSize = mean > 1e-4f ? 2.0f * mean : 1.0f;
    }
    grid_.Build(boxes_, members_, cellSize);
}

void PhysicsScene::Publish(const World& world)
{
    snapshotValid_ = true;
    snapshotWorld_ = &world;
    snapshotFrame_ = world.FrameCount();
}

void PhysicsScene::EnsureSnapshot(const World& world)
{
    const bool fresh = snapshotValid_ && snapshotWorld_ == &world && snapshotFrame_ == world.FrameCount() &&
                       changeLog_.size() <= kChangeLogSlack + proxies_.size() / 8;
    if (fresh) return;
    Gather(world);
    BuildGrid(0.0f);
    Publish(world);
}

Collider* PhysicsScene::LiveInWorld(Collider* c, uint64_t id, uint32_t slot, const World& world) const
{
    if (!engine::detail::SlotHolds(slot, id)) return nullptr;
    if (c->registryIndex_ < 0 || c->gameObject().GetWorld() != &world) return nullptr;
    return c;
}

} // namespace engine::phys
