#pragma once

// The physics side of the scene, process-wide: every collider and body in the
// simulation (all worlds; each step and query picks its own world's), the
// layer matrix and gravity, and the flat proxy arrays that the physics step
// fills each step and the queries read afterwards.
//
// Queries read a snapshot: the proxies of the last physics step, or, once the
// frame has moved on without a step, proxies gathered at the first query of
// the frame. Colliders enabled, re-enabled or reshaped since the snapshot are
// kept on a change log and read live; ones disabled or destroyed since are
// skipped. What a snapshot cannot see is an object moved by its transform
// after it was taken; Physics::SyncTransforms() drops it. Settled circles
// (bullets) are the exception: the physics follows them as they move, and a
// step leaves them out of its snapshot, which the first query then completes
// with them where they stand.
//
// Internal to engine/physics.

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/LowestFirst.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class Rigidbody;
class World;

namespace phys {

enum ProxyFlags : uint8_t {
    kProxyTrigger = 1u << 0,
    kProxyHasBody = 1u << 1,
    kProxyDynamic = 1u << 2, // has a non-kinematic body
};

// A weak handle built from ids already at hand (no read of the object):
// null once the object is gone, like Ref.
template <class T>
struct Handle {
    T* ptr = nullptr;
    uint64_t id = 0;
    uint32_t slot = 0;

    T* Get() const { return ptr != nullptr && engine::detail::SlotHolds(slot, id) ? ptr : nullptr; }
};

// One collider as a physics step or a query sees it. Kept small: a step
// writes one per collider.
struct Proxy {
    WorldShape shape;
    Collider* collider = nullptr;
    uint64_t id = 0;          // the collider's instance id
    uint32_t slot = 0;        // the collider's registry slot, for liveness tests
    uint32_t version = 0;     // the collider's shape version when gathered
    uint32_t entry = 0;       // index in Colliders(), valid until the registry changes
    uint32_t objectSlot = 0;  // tells objects apart (no two live objects share a slot)
    int32_t body = -1;        // index of its body in the current step, or -1
    uint8_t layer = 0;
    uint8_t flags = 0;
};

class PhysicsScene {
public:
    static PhysicsScene& Instance();

    // Registry (colliders and bodies enabled on active scene objects).
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void NoteChanged(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    // Ids and places that never change while the collider is registered.
    struct Entry {
        Collider* collider = nullptr;
        GameObject* object = nullptr;
        const World* world = nullptr; // an object never changes worlds
        uint64_t id = 0;
        uint64_t objectId = 0;
        uint32_t slot = 0;
        uint32_t objectSlot = 0;
        // A settled collider (see Collider::Settle): what the step reads instead of visiting it.
        Transform* settled = nullptr;
        int32_t circle = -1; // its slot in the circle list
        uint32_t settledVersion = 0;
        uint8_t settledLayer = 0;
    };
    std::span<const Entry> Colliders() const { return colliders_; }
    bool Settle(Collider& collider);
    void Unsettle(Collider& collider);
    bool IsSettled(const Collider& collider) const;

    // A settled collider's circle. Circles sit in slots that keep their place
    // while the collider stays settled. Its transform's place watch keeps the
    // circle where the object stands; an owner that moves many settled objects
    // itself (the bullet motion) writes their circles in one pass instead
    // (PlaceCircles). A flat circle is read from here alone, by the step and
    // by queries. One whose object has a parent follows the parent's moves
    // too, which no watch tells: it is live, read from its transform.
    enum class CircleState : uint8_t { None, Flat, Live };
    // What the step reads of each circle, kept small.
    struct SettledCircle {
        Vector2 center;
        float radius = 0.0f; // in world units
        uint32_t stamp = 0;  // the slot's uses << 2 | its state
        const World* world = nullptr;

        CircleState State() const { return static_cast<CircleState>(stamp & 3u); }
    };
    // The slot and the circle's stamp while it is flat.
    using CircleTicket = Collider::SettledTicket;
    CircleTicket TicketOf(const Collider& collider) const;
    // Moves flat circles: circle k of `tickets` to centers[k] with radii[k].
    // A ticket from before its collider last settled or went live writes nothing.
    void PlaceCircles(std::span<const CircleTicket> tickets, std::span<const Vector3> centers,
                      std::span<const float> radii);
    // The proxy of the settled circle in `slot`, standing at `center` with `radius`.
    Proxy CircleProxy(std::size_t slot, Vector2 center, float radius) const;
    // The flat circles of `world` with a finite place, in slot order: f(slot, circle).
    template <class F>
    void ForEachFlatCircle(const World& world, F&& f) const;
    std::span<Rigidbody* const> Bodies() const { return bodies_; }

    // Settings shared by every world.
    bool LayersMeet(int a, int b) const { return ((layerMasks_[a & 31] >> (b & 31)) & 1u) != 0; }
    uint32_t LayerMask(int layer) const { return layerMasks_[layer & 31]; }
    void SetLayerMask(int layer, uint32_t mask) { layerMasks_[layer & 31] = mask; }
    void ResetLayers();
    Vector3 gravity {0.0f, -9.81f, 0.0f};

    // Fills the proxies with `world`'s colliders as they stand now. Colliders
    // at a non-finite place are left out. A physics step passes its serial
    // (from BeginStep) so that proxies learn their body's index in the step;
    // it leaves the flat circles out (it pairs them with bodies itself) and
    // queries add them, where they stand then, when they first look.
    void Gather(const World& world, uint64_t stepSerial = 0);
    uint64_t BeginStep() { return ++stepSerial_; }
    std::vector<Proxy>& Proxies() { return proxies_; }
    std::vector<Aabb>& Boxes() { return boxes_; }
    // Proxies with a body (they look for partners), and solid ones, in order.
    const std::vector<uint32_t>& WithBody() const { return withBody_; }
    const std::vector<uint32_t>& Solids() const { return solids_; }
    // The mean of the proxies' larger box sides.
    float MeanSize() const { return proxies_.empty() ? 0.0f : static_cast<float>(sizeSum_ / static_cast<double>(proxies_.size())); }
    void MoveProxy(uint32_t index, Vector2 delta);
    // Indexes every proxy (cellSize <= 0 picks one).
    void BuildGrid(float cellSize);
    BroadphaseGrid& Grid() { return grid_; }
    // The proxies and grid are what queries should read now.
    void Publish(const World& world);
    void Invalidate() { snapshotValid_ = false; }

    // Calls f(collider, shape) for each collider of `world` whose bounds may
    // meet `box` (the caller runs the exact test), each at most once.
    template <class F>
    void ForEachCandidate(const World& world, const Aabb& box, F&& f);

private:
    PhysicsScene();
    void EnsureSnapshot(const World& world);
    static bool Finite(const WorldShape& s);
    // The place watch of a settled collider's transform: its token is its slot + 1.
    static void CirclePlaced(uint32_t token, const Transform& transform);
    // Where the settled circle in `slot` stands now, read from its transform.
    void CircleFromTransform(std::size_t slot, const Transform& transform, Vector2& center, float& radius) const;
    void SetCircleState(std::size_t slot, CircleState state);
    void FreeCircle(int32_t slot);
    // Whether the circle in `slot` was flat when the last step gathered (the
    // step left it out of the proxies).
    bool FlatAtStep(std::size_t slot) const;
    // Adds the flat circles the last step left out of the snapshot, where they stand now.
    void AddStepCircles(const World& world);
    // Appends the proxy of the settled circle in `slot` where it stands now;
    // false (nothing appended) at a non-finite place.
    bool PushCircleProxy(std::size_t slot, double& sizeSum);
    void LogChange(Collider& collider);

    struct Logged {
        Collider* collider = nullptr;
        uint64_t id = 0;
        uint32_t slot = 0;
    };
    Collider* LiveInWorld(Collider* c, uint64_t id, uint32_t slot, const World& world) const;

    std::vector<Entry> colliders_;
    // Beside colliders_: the state of each one's circle, so the step can pass
    // over flat ones without reading their entries.
    std::vector<CircleState> entryCircle_;
    std::vector<SettledCircle> circles_;
    // By slot, read rarely.
    struct CircleInfo {
        uint32_t entry = 0;       // its collider's index in Colliders()
        float baseRadius = 0.0f;  // the collider's own radius
        uint32_t settledAt = 0;   // the steps gathered before it settled
        uint32_t wentLiveAt = 0;  // ... and before it went live
    };
    std::vector<CircleInfo> circleInfo_;
    engine::detail::LowestFirst freeCircles_;
    std::size_t flatCircles_ = 0;
    std::vector<Rigidbody*> bodies_;
    uint32_t layerMasks_[32] = {};

    std::vector<Proxy> proxies_;
    std::vector<Aabb> boxes_;
    std::vector<uint32_t> members_;
    std::vector<uint32_t> withBody_;
    std::vector<uint32_t> solids_;
    double sizeSum_ = 0.0;
    BroadphaseGrid grid_;

    std::vector<Logged> changeLog_;
    uint64_t epoch_ = 1;
    uint64_t stepSerial_ = 0;
    // Counts the steps' gathers; 0 before the first one (wraps after 2^32
    // steps, some years of play).
    uint32_t stepGathers_ = 0;
    // Proxies of the last gather and the flat circles it left out.
    std::size_t snapshotSize_ = 0;
    bool snapshotValid_ = false;
    bool snapshotHasCircles_ = true;
    const World* snapshotWorld_ = nullptr;
    int64_t snapshotFrame_ = -1;
};

} // namespace phys
} // namespace engine

// ---- template ----

#include "engine/physics/Collider.h"

namespace engine::phys {

template <class F>
void PhysicsScene::ForEachCandidate(const World& world, const Aabb& box, F&& f)
{
    EnsureSnapshot(world);
    grid_.Query(box, [&](uint32_t i, const Aabb& b) {
        if (!Overlaps(b, box)) return;
        const Proxy& p = proxies_[i];
        Collider* c = LiveInWorld(p.collider, p.id, p.slot, world);
        if (c == nullptr || c->shapeVersion_ != p.version) return;
        f(*c, p.shape);
    });
    // By index: a query made from inside a callback sees a stable log.
    for (std::size_t k = 0; k < changeLog_.size(); ++k) {
        const Logged entry = changeLog_[k];
        Collider* c = LiveInWorld(entry.collider, entry.id, entry.slot, world);
        if (c == nullptr) continue;
        const WorldShape shape = c->ComputeWorldShape();
        if (!Finite(shape) || !Overlaps(shape.Bounds(), box)) continue;
        f(*c, shape);
    }
}

template <class F>
void PhysicsScene::ForEachFlatCircle(const World& world, F&& f) const
{
    const std::size_t count = circles_.size();
    for (std::size_t slot = 0; slot < count; ++slot) {
        const SettledCircle& c = circles_[slot];
        if (c.State() != CircleState::Flat || c.world != &world) continue;
        if (!std::isfinite(c.center.x) || !std::isfinite(c.center.y) || !std::isfinite(c.radius)) continue;
        f(slot, c);
    }
}

} // namespace engine::phys
