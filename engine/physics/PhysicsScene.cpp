/*
 * Keeps the process-wide registry of colliders and bodies and turns one world's part of it into
 * flat arrays for steps and queries. Gather fills proxies and boxes, BuildGrid indexes them, and
 * Publish marks them as the snapshot, in that order. Settled circles sit in a slot list of their
 * own, where SetCircleState keeps stamps, the flat count and entryCircle_ in agreement, and a
 * transform watch keeps each flat circle in place. A step skips flat circles, so EnsureSnapshot
 * adds them when a query first needs them. Later changes go to a log that queries read live beside
 * the snapshot.
 */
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
    // Every bit set means every layer meets every other, itself included.
    for (uint32_t& m : layerMasks_) {
        m = 0xFFFFFFFFu;
    }
}

void PhysicsScene::Add(Collider& collider)
{
    // An index of -1 marks an unregistered collider, so a second Add does nothing. colliders_ and
    // entryCircle_ grow together and must stay parallel.
    if (collider.registryIndex_ >= 0) return;
    collider.registryIndex_ = static_cast<int32_t>(colliders_.size());
    GameObject& go = collider.gameObject();
    colliders_.push_back(Entry {&collider, &go, go.GetWorld(), collider.GetInstanceID(), go.GetInstanceID(),
                                collider.RegistrySlot(), go.RegistrySlot()});
    entryCircle_.push_back(CircleState::None);
}

void PhysicsScene::Remove(Collider& collider)
{
    const int32_t index = collider.registryIndex_;
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    // The circle goes first, while its slot still points at this entry; after the swap below that
    // index belongs to another collider.
    FreeCircle(colliders_[i].circle);
    const std::size_t last = colliders_.size() - 1;
    // The last entry fills the gap, so removal costs the same at any size but reorders the
    // registry. With five entries, removing index 1 moves entry 4 to 1, and its collider and its
    // circle slot must both learn the new index.
    if (i != last) {
        colliders_[i] = colliders_[last];
        entryCircle_[i] = entryCircle_[last];
        colliders_[i].collider->registryIndex_ = index;
        if (colliders_[i].circle >= 0) circleInfo_[static_cast<std::size_t>(colliders_[i].circle)].entry = static_cast<uint32_t>(i);
    }
    colliders_.pop_back();
    entryCircle_.pop_back();
    collider.registryIndex_ = -1;
}

// Moves a collider onto the circle list, or returns false and leaves it ordinary. Only a
// registered, bodiless sphere trigger qualifies, and its centre offset must be zero because
// CirclePlaced takes the transform's position as the circle's centre.
bool PhysicsScene::Settle(Collider& collider)
{
    const int32_t index = collider.registryIndex_;
    if (index < 0 || collider.shape_ != ColliderShape::Sphere || !collider.isTrigger_ || collider.body_ != nullptr)
        return false;
    if (!(collider.center_.x == 0.0f && collider.center_.y == 0.0f && collider.center_.z == 0.0f)) return false;
    const auto i = static_cast<std::size_t>(index);
    Entry& e = colliders_[i];
    if (e.circle >= 0) return true;
    Transform& transform = collider.transform();
    // The transform tells one watcher: a second circle on the object stays an ordinary collider.
    if (transform.PlaceWatch() != 0) return false;
    int32_t slot = 0;
    if (!freeCircles_.Empty()) {
        // Lowest first: bullets made one after another write their circles one after another.
        slot = static_cast<int32_t>(freeCircles_.TakeLowest());
    } else {
        slot = static_cast<int32_t>(circles_.size());
        circles_.emplace_back();
        circleInfo_.emplace_back();
        freeCircles_.Reserve(circles_.size());
    }
    const auto s = static_cast<std::size_t>(slot);
    circles_[s].world = e.world;
    CircleInfo& info = circleInfo_[s];
    // The slot's info and the entry's fields are filled before SetCircleState and CirclePlaced
    // run: the first reads info.entry, the second the base radius.
    info.entry = static_cast<uint32_t>(i);
    info.baseRadius = static_cast<const SphereCollider&>(collider).Radius();
    info.settledAt = stepGathers_;
    info.wentLiveAt = stepGathers_;
    e.settled = &transform;
    e.circle = slot;
    e.settledVersion = collider.shapeVersion_;
    e.settledLayer = static_cast<uint8_t>(e.object->layer & 31);
    SetCircleState(s, CircleState::Flat);
    // Called by hand once to write the first centre and radius, since the watch is only set below.
    // An object with a parent turns Live right here. Tokens are slot + 1 because 0 means no watch.
    CirclePlaced(static_cast<uint32_t>(slot) + 1, transform);
    Transform::SetPlaceWatcher(&PhysicsScene::CirclePlaced);
    transform.SetPlaceWatch(static_cast<uint32_t>(slot) + 1);
    return true;
}

void PhysicsScene::SetCircleState(std::size_t slot, CircleState state)
{
    SettledCircle& c = circles_[slot];
    if (c.State() == CircleState::Flat) --flatCircles_;
    if (state == CircleState::Flat) ++flatCircles_;
    // A new state is a new use of the slot: tickets taken before write nothing.
    c.stamp = ((c.stamp >> 2) + 1) << 2 | static_cast<uint32_t>(state);
    entryCircle_[circleInfo_[slot].entry] = state;
}

void PhysicsScene::FreeCircle(int32_t slot)
{
    // Remove passes the entry's circle unchecked, so -1 for an unsettled collider is normal here.
    if (slot < 0) return;
    const auto s = static_cast<std::size_t>(slot);
    Entry& e = colliders_[circleInfo_[s].entry];
    e.settled->SetPlaceWatch(0);
    e.settled = nullptr;
    e.circle = -1;
    // This finds the entry through circleInfo_, so the entry must still be in its place.
    SetCircleState(s, CircleState::None);
    freeCircles_.Add(s);
}

void PhysicsScene::Unsettle(Collider& collider)
{
    const int32_t index = collider.registryIndex_;
    if (index < 0) return;
    const int32_t slot = colliders_[static_cast<std::size_t>(index)].circle;
    if (slot < 0) return;
    // Left out of the step's proxies: queries read it live from now on.
    if (snapshotValid_ && !snapshotHasCircles_ && FlatAtStep(static_cast<std::size_t>(slot))) LogChange(collider);
    FreeCircle(slot);
}

bool PhysicsScene::IsSettled(const Collider& collider) const
{
    const int32_t index = collider.registryIndex_;
    return index >= 0 && colliders_[static_cast<std::size_t>(index)].circle >= 0;
}

PhysicsScene::CircleTicket PhysicsScene::TicketOf(const Collider& collider) const
{
    const int32_t index = collider.registryIndex_;
    if (index < 0) return {};
    const int32_t slot = colliders_[static_cast<std::size_t>(index)].circle;
    if (slot < 0) return {};
    const SettledCircle& c = circles_[static_cast<std::size_t>(slot)];
    // Live circles get no ticket: their place is read from the transform, so a written one would
    // be ignored.
    if (c.State() != CircleState::Flat) return {};
    return {slot, c.stamp};
}

void PhysicsScene::PlaceCircles(std::span<const CircleTicket> tickets, std::span<const Vector3> centers,
                                std::span<const float> radii)
{
    // Spans of unequal length are cut to the shortest.
    const std::size_t count = std::min({tickets.size(), centers.size(), radii.size()});
    const std::size_t slots = circles_.size();
    SettledCircle* const circles = circles_.data();
    // The slots lie in no particular order: ask for each one ahead of its turn.
    constexpr std::size_t kAhead = 16;
    for (std::size_t k = 0; k < count; ++k) {
        if (k + kAhead < count) {
            const auto ahead = static_cast<std::size_t>(tickets[k + kAhead].slot);
            if (ahead < slots) __builtin_prefetch(circles + ahead, 1);
        }
        const CircleTicket t = tickets[k];
        const auto slot = static_cast<std::size_t>(t.slot);
        // A negative slot becomes a huge unsigned number in the cast, so this one test also
        // rejects empty tickets of that kind.
        if (slot >= slots) continue;
        SettledCircle& c = circles[slot];
        if (c.stamp != t.stamp) continue;
        c.center = centers[k].XY();
        c.radius = radii[k];
    }
}

void PhysicsScene::CirclePlaced(uint32_t token, const Transform& transform)
{
    const std::size_t slot = token - 1;
    PhysicsScene& scene = Instance();
    SettledCircle& c = scene.circles_[slot];
    if (c.State() != CircleState::Flat) return;
    // Turning live is one-way: the state test above ignores later calls, so only settling again
    // makes the circle flat.
    if (transform.Parent() != nullptr) {
        scene.circleInfo_[slot].wentLiveAt = scene.stepGathers_;
        scene.SetCircleState(slot, CircleState::Live);
        return;
    }
    // As SphereCollider::ComputeWorldShape for a root.
    const Vector3 s = transform.LocalScale();
    const float sx = std::fabs(s.x);
    const float sy = std::fabs(s.y);
    c.center = transform.LocalPosition().XY();
    // The larger absolute scale wins, so a base radius of 0.5 under a scale of (2, -3) gives 1.5.
    c.radius = scene.circleInfo_[slot].baseRadius * (sx > sy ? sx : sy);
}

void PhysicsScene::CircleFromTransform(std::size_t slot, const Transform& transform, Vector2& center,
                                       float& radius) const
{
    // As SphereCollider::ComputeWorldShape, from the transform alone.
    const Vector3 s = transform.LossyScale();
    const float sx = std::fabs(s.x);
    const float sy = std::fabs(s.y);
    center = transform.Position().XY();
    radius = circleInfo_[slot].baseRadius * (sx > sy ? sx : sy);
}

bool PhysicsScene::FlatAtStep(std::size_t slot) const
{
    const CircleState state = circles_[slot].State();
    const CircleInfo& info = circleInfo_[slot];
    if (info.settledAt == stepGathers_) return false; // settled after the step
    // A circle that went live after the last step was still flat when that step gathered. With
    // stepGathers_ at 7, a wentLiveAt of 7 counts as flat at the step, while 6 means step 7
    // already gathered it as live.
    return state == CircleState::Flat || (state == CircleState::Live && info.wentLiveAt == stepGathers_);
}

Proxy PhysicsScene::CircleProxy(std::size_t slot, Vector2 center, float radius) const
{
    const uint32_t entry = circleInfo_[slot].entry;
    const Entry& e = colliders_[entry];
    Proxy p;
    p.shape = WorldShape::Circle(center, radius);
    p.collider = e.collider;
    p.id = e.id;
    p.slot = e.slot;
    // The version from settling time lets queries drop this proxy once the collider is reshaped.
    // Everything here comes from the entry, so the collider itself is not read.
    p.version = e.settledVersion;
    p.entry = entry;
    p.objectSlot = e.objectSlot;
    p.layer = e.settledLayer;
    p.flags = kProxyTrigger;
    return p;
}

void PhysicsScene::AddStepCircles(const World& world)
{
    // Set even if nothing gets added, so that later queries on this snapshot do not scan the
    // circles again.
    snapshotHasCircles_ = true;
    bool added = false;
    for (std::size_t slot = 0; slot < circles_.size(); ++slot) {
        const SettledCircle& c = circles_[slot];
        if (c.world != &world || !FlatAtStep(slot)) continue;
        // The push stands on the left of the || on purpose: the other way round, the first success
        // would skip all further pushes.
        added = PushCircleProxy(slot, sizeSum_) || added;
    }
    if (added) BuildGrid(0.0f);
}

bool PhysicsScene::PushCircleProxy(std::size_t slot, double& sizeSum)
{
    const SettledCircle& c = circles_[slot];
    Vector2 center = c.center;
    float radius = c.radius;
    if (c.State() == CircleState::Live) {
        CircleFromTransform(slot, *colliders_[circleInfo_[slot].entry].settled, center, radius);
    }
    const Proxy p = CircleProxy(slot, center, radius);
    // Leaves before anything is appended, so proxies_ and boxes_ keep matching indices and the
    // size sum stays finite.
    if (!Finite(p.shape)) return false;
    const Aabb box = p.shape.Bounds();
    sizeSum += std::max(box.max.x - box.min.x, box.max.y - box.min.y);
    // A trigger without a body: in neither the body list nor the solid one.
    boxes_.push_back(box);
    proxies_.push_back(p);
    return true;
}

void PhysicsScene::NoteChanged(Collider& collider)
{
    Unsettle(collider);
    LogChange(collider);
}

void PhysicsScene::LogChange(Collider& collider)
{
    // Gather raises epoch_ and clears the log, so a collider is logged at most once per gather
    // however often it changes. That is why NoteChanged may log again after Unsettle.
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
    // When the body is itself the last one, this writes it over itself; clearing its index must
    // therefore come after the line that sets last's index.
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
    const bool step = stepSerial != 0;
    // Raised before any circle is looked at, so a circle that settles or goes live later carries
    // this step's number, which FlatAtStep relies on.
    if (step) ++stepGathers_;
    snapshotHasCircles_ = !step;
    ++epoch_;
    changeLog_.clear();
    // Stays false until Publish, so half-filled arrays never count as a fresh snapshot.
    snapshotValid_ = false;
    proxies_.clear();
    boxes_.clear();
    withBody_.clear();
    solids_.clear();
    double sizeSum = 0.0;
    const std::size_t count = colliders_.size();
    // Colliders and objects are scattered over the heap; asking for them a few
    // entries ahead hides most of the wait for memory. Flat circles are read
    // from the circle list alone, and the step leaves them out.
    constexpr std::size_t kAhead = 6;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count && entryCircle_[i + kAhead] == CircleState::None) {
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
        const CircleState circleState = entryCircle_[i];
        if (step && circleState == CircleState::Flat) continue;
        const Entry& e = colliders_[i];
        if (e.world != &world) continue;
        Collider* c = e.collider;
        if (circleState != CircleState::None) {
            PushCircleProxy(static_cast<std::size_t>(e.circle), sizeSum);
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
                // Integrate stamps each body with this serial and its index, so it has to run
                // before the gather; an older stamp would point into a list since rebuilt.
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
    // Used only to scale the allowed log length, so counting the flat circles of all worlds does
    // no harm.
    snapshotSize_ = proxies_.size() + (step ? flatCircles_ : 0);
}

void PhysicsScene::MoveProxy(uint32_t index, Vector2 delta)
{
    // Shape and box move together, but the grid is left alone: it has to be built after the last
    // move.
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
    // Written as a negation so that NaN also picks a size. A mean of 0.5 gives cells of 1.0, and
    // with no proxies the size is 1.0.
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
    // The log may grow with the snapshot: 1600 proxies allow 256 + 200 = 456 changes before a new
    // gather.
    const bool fresh = snapshotValid_ && snapshotWorld_ == &world && snapshotFrame_ == world.FrameCount() &&
                       changeLog_.size() <= kChangeLogSlack + snapshotSize_ / 8;
    if (fresh) {
        if (!snapshotHasCircles_) AddStepCircles(world);
        return;
    }
    Gather(world);
    BuildGrid(0.0f);
    Publish(world);
}

Collider* PhysicsScene::LiveInWorld(Collider* c, uint64_t id, uint32_t slot, const World& world) const
{
    // Must be the first test: the pointer may be dangling, and slot and id tell whether it still
    // lives without reading it.
    if (!engine::detail::SlotHolds(slot, id)) return nullptr;
    if (c->registryIndex_ < 0 || c->gameObject().GetWorld() != &world) return nullptr;
    return c;
}

} // namespace engine::phys
