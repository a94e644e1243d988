/*
 * Runs one world's fixed step: it moves the bodies, pushes overlapping solids apart, finds
 * touching pairs and tells both objects of each pair. bodies_ is rebuilt every step and proxies
 * refer to it by index, so Integrate, Gather and LinkProxies have to run in that order with one
 * serial. FindPairs fills current_, PlanCalls compares it with previous_ to choose enter, stay and
 * exit calls and then swaps the two. Callbacks come last, once the snapshot is published, because
 * user code may query the scene or change it.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using phys::PhysicsScene;
using phys::Proxy;

namespace {

Aabb Grown(const Aabb& box, float by) { return {{box.min.x - by, box.min.y - by}, {box.max.x + by, box.max.y + by}}; }

// Which parts of the field the bodies' reaches cover, 64 x 64 cells of one
// bit, each reach grown by a margin: most bullets are nowhere near a body,
// and for a circle no wider than the margin one bit, at its centre, says so.
class CoverMap {
public:
    // Marks each reach after growing it by one margin, 1/64 of the field's longer side. A field of
    // 128 x 64 gets a margin of 2 and a mapped area of 132 x 68.
    void Build(const Aabb& reaches, std::span<const Aabb> boxes)
    {
        const Vector2 size = reaches.Size();
        margin_ = std::max(size.x, size.y) / static_cast<float>(kCells);
        area_ = {{reaches.min.x - margin_, reaches.min.y - margin_}, {reaches.max.x + margin_, reaches.max.y + margin_}};
        const Vector2 grown = area_.Size();
        // A flat extent gets scale 0, which puts everything in cell 0 instead of dividing by zero.
        scaleX_ = grown.x > 0.0f ? static_cast<float>(kCells) / grown.x : 0.0f;
        scaleY_ = grown.y > 0.0f ? static_cast<float>(kCells) / grown.y : 0.0f;
        for (uint64_t& row : rows_) row = 0;
        for (const Aabb& b : boxes) {
            const Aabb g {{b.min.x - margin_, b.min.y - margin_}, {b.max.x + margin_, b.max.y + margin_}};
            const uint64_t mask = Mask(g);
            for (int y = CellY(g.min.y); y <= CellY(g.max.y); ++y) rows_[y] |= mask;
        }
    }
    // False when the circle surely meets no reach.
    bool MayMeet(Vector2 center, float radius, const Aabb& box) const
    {
        // If a circle this small touches a reach, its centre lies within one margin of it, and so
        // inside the grown box whose cells were marked. Wider circles have to test every cell
        // under their box.
        if (radius <= margin_) return ((rows_[CellY(center.y)] >> CellX(center.x)) & 1u) != 0;
        const uint64_t mask = Mask(box);
        const int y1 = CellY(box.max.y);
        for (int y = CellY(box.min.y); y <= y1; ++y) {
            if (rows_[y] & mask) return true;
        }
        return false;
    }

private:
    static constexpr int kCells = 64;
    static int Cell(float v, float origin, float scale)
    {
        const float c = (v - origin) * scale;
        // Places outside the area are clamped to the border cells, which can only give a needless
        // yes, never a wrong no. The negated test also sends NaN to cell 0, before the cast to
        // int.
        if (!(c > 0.0f)) return 0;
        return c >= static_cast<float>(kCells - 1) ? kCells - 1 : static_cast<int>(c);
    }
    int CellX(float x) const { return Cell(x, area_.min.x, scaleX_); }
    int CellY(float y) const { return Cell(y, area_.min.y, scaleY_); }
    uint64_t Mask(const Aabb& b) const
    {
        // Bits from the box's first column to its last: columns 2 to 4 give 11111 & ~11 = 11100 in
        // binary. Cells are clamped to 0..63, so neither shift reaches 64, which would be
        // undefined.
        return (~uint64_t {0} >> (63 - CellX(b.max.x))) & (~uint64_t {0} << CellX(b.min.x));
    }

    Aabb area_;
    float margin_ = 0.0f;
    float scaleX_ = 0.0f;
    float scaleY_ = 0.0f;
    uint64_t rows_[kCells] = {};
};

// Colliders of one object or one body never meet.
bool SameOwner(const Proxy& a, const Proxy& b)
{
    // The test for body >= 0 matters: static colliders all carry -1 and would otherwise count as
    // one owner.
    return a.objectSlot == b.objectSlot || (a.body >= 0 && a.body == b.body);
}

// Takes the old value back on each frozen axis, so a requested move and a velocity are both held
// by the same rule.
Vector3 Frozen(Vector3 from, Vector3 to, uint32_t freeze)
{
    if (freeze & RigidbodyConstraints::FreezePositionX) to.x = from.x;
    if (freeze & RigidbodyConstraints::FreezePositionY) to.y = from.y;
    if (freeze & RigidbodyConstraints::FreezePositionZ) to.z = from.z;
    return to;
}

} // namespace

PhysicsSystem* PhysicsSystem::Of(World& world) { return world.GetSystem<PhysicsSystem>(); }

bool PhysicsSystem::SetCellSize(float worldUnits)
{
    // Zero is accepted and means that the grids pick their own size. A refused value leaves the
    // current setting as it was.
    if (!std::isfinite(worldUnits) || worldUnits < 0.0f) {
        Log::Error("PhysicsSystem: cell size must be a finite number >= 0, got {}", worldUnits);
        return false;
    }
    cellSize_ = worldUnits;
    return true;
}

bool PhysicsSystem::SetSeparationPasses(int passes)
{
    if (passes < 1 || passes > 32) {
        Log::Error("PhysicsSystem: separation passes must be from 1 to 32, got {}", passes);
        return false;
    }
    separationPasses_ = passes;
    return true;
}

void PhysicsSystem::PhysicsStep(float fixedDeltaTime)
{
    World* world = GetWorld();
    if (world == nullptr) return;
    ++stepCount_;
    stats_ = StepStats {};
    PhysicsScene& scene = PhysicsScene::Instance();

    // The serial ties this step's bodies to its proxies: Integrate writes it on each body and
    // Gather compares it.
    const uint64_t serial = scene.BeginStep();
    Integrate(scene, *world, fixedDeltaTime, serial);
    scene.Gather(*world, serial);
    LinkProxies(scene);
    Separate(scene);
    // Built only now because Separate moves proxies and boxes, and a grid from before would hold
    // their old places.
    scene.BuildGrid(cellSize_);
    stats_.cellSize = scene.Grid().CellSize();
    stats_.bodies = static_cast<int>(bodies_.size());
    FindPairs(scene, *world);
    PlanCalls();
    // Published before the calls so that queries made inside callbacks read this step's result
    // instead of gathering again.
    scene.Publish(*world);
    MakeCalls();
}

void PhysicsSystem::Integrate(PhysicsScene& scene, const World& world, float dt, uint64_t serial)
{
    bodies_.clear();
    const Vector3 gravity = scene.gravity;
    for (Rigidbody* rb : scene.Bodies()) {
        // The scene lists the bodies of all worlds; the others wait for their own system's step.
        if (rb->gameObject().GetWorld() != &world) continue;
        Body body;
        body.rigidbody = rb;
        body.freeze = rb->Constraints();
        body.dynamic = !rb->isKinematic_;
        const Vector3 from = rb->transform().Position();
        Vector3 to = from;
        // A requested move replaces this step's velocity and gravity and is used up at once; the
        // velocity itself stays as it was.
        if (rb->hasMove_) {
            to = rb->movePosition_;
            rb->hasMove_ = false;
        } else {
            if (body.dynamic && rb->useGravity_) {
                // Velocity changes before position, so gravity acts within the same step: from
                // rest with -9.81 and a dt of 0.02, the velocity becomes -0.1962 and the body
                // drops about 0.0039.
                rb->velocity_ += gravity * dt;
            }
            to = from + rb->velocity_ * dt;
        }
        to = Frozen(from, to, body.freeze);
        if (to != from) {
            rb->transform().SetPosition(to);
        }
        body.position = to;
        // The index is taken before the push, so it names the slot this body is about to fill.
        rb->stepIndex_ = static_cast<int32_t>(bodies_.size());
        rb->stepSerial_ = serial;
        bodies_.push_back(body);
    }
}

// Threads the proxies of each body into a list through nextInBody_, so MoveBody can shift them
// without a search. Each proxy goes in at the front: with proxies 3 and 7 the walk visits 7, then
// 3. Entries of proxies without a body keep old values, but no list leads to them.
void PhysicsSystem::LinkProxies(PhysicsScene& scene)
{
    const std::vector<Proxy>& proxies = scene.Proxies();
    nextInBody_.resize(proxies.size());
    for (const uint32_t i : scene.WithBody()) {
        const int32_t index = proxies[i].body;
        if (index < 0) continue;
        nextInBody_[i] = bodies_[index].firstProxy;
        bodies_[index].firstProxy = static_cast<int32_t>(i);
    }
}

// Shifts the body and its proxies in memory only; Separate writes the transform afterwards. Frozen
// axes are dropped first, so a fully blocked push does not mark the body as moved.
void PhysicsSystem::MoveBody(PhysicsScene& scene, int32_t index, Vector2 delta)
{
    Body& body = bodies_[index];
    if (body.freeze & RigidbodyConstraints::FreezePositionX) delta.x = 0.0f;
    if (body.freeze & RigidbodyConstraints::FreezePositionY) delta.y = 0.0f;
    if (delta.x == 0.0f && delta.y == 0.0f) return;
    body.position.x += delta.x;
    body.position.y += delta.y;
    body.moved = true;
    for (int32_t p = body.firstProxy; p >= 0; p = nextInBody_[p]) {
        scene.MoveProxy(static_cast<uint32_t>(p), delta);
    }
}

void PhysicsSystem::Separate(PhysicsScene& scene)
{
    std::vector<Proxy>& proxies = scene.Proxies();
    std::vector<Aabb>& boxes = scene.Boxes();
    const std::vector<uint32_t>& solids = scene.Solids();
    bool anyDynamic = false;
    for (const uint32_t i : scene.WithBody()) {
        // Looks for a dynamic collider that is not a trigger. One such collider is also in the
        // solids list, so the mean below never divides by zero.
        anyDynamic = anyDynamic || (proxies[i].flags & (phys::kProxyDynamic | phys::kProxyTrigger)) == phys::kProxyDynamic;
    }
    if (!anyDynamic) return;

    float cell = cellSize_;
    if (!(cell > 0.0f)) {
        double sum = 0.0;
        for (const uint32_t i : solids) sum += std::max(boxes[i].Size().x, boxes[i].Size().y);
        const double mean = sum / static_cast<double>(solids.size());
        cell = mean > 1e-4 ? static_cast<float>(2.0 * mean) : 1.0f;
    }
    solidGrid_.Build(boxes, solids, cell);
    candidates_.clear();
    for (const uint32_t i : solids) {
        const Proxy& a = proxies[i];
        if (!(a.flags & phys::kProxyDynamic)) continue;
        // Candidates are found once, from the places before any push, and all passes reuse them. A
        // pair brought together by the pushes alone is left for a later step.
        const Aabb reach = Grown(boxes[i], kContactOffset);
        solidGrid_.Query(reach, [&](uint32_t j, const Aabb& box) {
            if (j == i || !Overlaps(reach, box)) return;
            const Proxy& b = proxies[j];
            // Two dynamic colliders would find each other, so the lower index keeps the pair. A
            // static or kinematic partner never searches and is always accepted.
            if ((b.flags & phys::kProxyDynamic) && j < i) return;
            if (SameOwner(a, b) || !scene.LayersMeet(a.layer, b.layer)) return;
            candidates_.push_back(Candidate {i, j});
        });
    }

    // Pushing one pair apart can press another together, so the passes repeat until one of them
    // pushes nothing or the limit is reached.
    for (int pass = 0; pass < separationPasses_; ++pass) {
        bool pushed = false;
        for (const Candidate& c : candidates_) {
            const phys::Manifold m = phys::Collide(proxies[c.a].shape, proxies[c.b].shape);
            if (!(m.separation < 0.0f)) continue;
            pushed = true;
            const float depth = -m.separation;
            const bool bothMove = (proxies[c.b].flags & phys::kProxyDynamic) != 0;
            const float share = bothMove ? 0.5f : 1.0f;
            // The normal points from a to b, so a goes back along it and b forward. An overlap of
            // 0.4 moves two dynamic bodies by 0.2 each, or a lone dynamic one by the full 0.4.
            // Later pairs of the same pass already see the new places.
            MoveBody(scene, proxies[c.a].body, m.normal * (-depth * share));
            if (bothMove) {
                MoveBody(scene, proxies[c.b].body, m.normal * (depth * share));
            }
        }
        if (!pushed) break;
    }

    // Transforms are written once per moved body, however many pushes it took.
    for (Body& body : bodies_) {
        if (body.moved) {
            body.rigidbody->transform().SetPosition(body.position);
            body.moved = false;
        }
    }
}

void PhysicsSystem::AddRecord(const Proxy& a, const Proxy& b, PairKind kind)
{
    // The lower id always comes first, so ids 9 and 4 give the key (4, 9) whichever side found the
    // pair. Matching pairs between steps depends on this.
    const bool aFirst = a.id < b.id;
    const Proxy& first = aFirst ? a : b;
    const Proxy& second = aFirst ? b : a;
    PairRecord r;
    r.idA = first.id;
    r.idB = second.id;
    // Entry indices hold only while the registry is unchanged, so records are made before any
    // callback runs. They store handles, which stay checkable after that.
    const std::span<const PhysicsScene::Entry> entries = PhysicsScene::Instance().Colliders();
    const PhysicsScene::Entry& ea = entries[first.entry];
    const PhysicsScene::Entry& eb = entries[second.entry];
    r.colliderA = {first.collider, first.id, first.slot};
    r.colliderB = {second.collider, second.id, second.slot};
    r.objectA = {ea.object, ea.objectId, ea.objectSlot};
    r.objectB = {eb.object, eb.objectId, eb.objectSlot};
    r.kind = kind;
    current_.push_back(r);
}

void PhysicsSystem::FindPairs(PhysicsScene& scene, const World& world)
{
    std::vector<Proxy>& proxies = scene.Proxies();
    std::vector<Aabb>& boxes = scene.Boxes();
    phys::BroadphaseGrid& grid = scene.Grid();
    current_.clear();
    int tests = 0;
    const auto search = [&](uint32_t i) {
        const Proxy& a = proxies[i];
        const Aabb reach = Grown(boxes[i], kContactOffset);
        grid.Query(reach, [&](uint32_t j, const Aabb& box) {
            ++tests;
            if (j == i || !Overlaps(reach, box)) return;
            const Proxy& b = proxies[j];
            // A pair of two bodies is searched from the earlier one only.
            if ((b.flags & phys::kProxyHasBody) && j < i) return;
            if (SameOwner(a, b) || !scene.LayersMeet(a.layer, b.layer)) return;
            const uint8_t both = a.flags | b.flags;
            if (both & phys::kProxyTrigger) {
                // Triggers need a real touch, while contacts also count within kContactOffset,
                // since Separate has just pushed solids out of their overlap.
                if (phys::ShapesTouch(a.shape, b.shape, 0.0f)) AddRecord(a, b, PairKind::Trigger);
            } else if (both & phys::kProxyDynamic) {
                if (phys::ShapesTouch(a.shape, b.shape, kContactOffset)) AddRecord(a, b, PairKind::Contact);
            }
        });
    };
    const std::vector<uint32_t>& withBody = scene.WithBody();
    // Taken when more than a quarter of the proxies have a body: 26 of 100 search in grid order,
    // 25 use the list.
    if (withBody.size() * 4 > proxies.size()) {
        // Bodies everywhere: search them in grid order, so that one search
        // finds the memory the last one just read.
        grid.ForEachMember([&](uint32_t i) {
            if (proxies[i].flags & phys::kProxyHasBody) search(i);
        });
    } else {
        for (const uint32_t i : withBody) search(i);
    }
    // The step's gather left the flat circles out, so the grid search above cannot have met them.
    const int circles = FindCirclePairs(scene, world, tests);
    stats_.colliders = static_cast<int>(proxies.size()) + circles;
    stats_.pairTests = tests;
    stats_.touching = static_cast<int>(current_.size());
}

// Adds trigger records for flat circles that touch a body's collider and returns how many circles
// it went through. Three cheap rejections come first: no bodies at all, the cover map, and the box
// around all reaches.
int PhysicsSystem::FindCirclePairs(PhysicsScene& scene, const World& world, int& tests)
{
    const std::vector<Proxy>& proxies = scene.Proxies();
    const std::vector<Aabb>& boxes = scene.Boxes();
    const std::vector<uint32_t>& withBody = scene.WithBody();
    // The tests of a body's search above, from the circle's side: a circle
    // meets a body's collider whose reach overlaps its box.
    bodyReach_.clear();
    bodyMembers_.clear();
    // Starts inside out, so the first reach replaces all four sides.
    Aabb all {{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (const uint32_t i : withBody) {
        const Aabb reach = Grown(boxes[i], kContactOffset);
        // Members are positions in bodyReach_, not proxy indices; the same number k looks up the
        // proxy through withBody, so both lists must keep one order.
        bodyMembers_.push_back(static_cast<uint32_t>(bodyReach_.size()));
        bodyReach_.push_back(reach);
        all = {{std::min(all.min.x, reach.min.x), std::min(all.min.y, reach.min.y)},
               {std::max(all.max.x, reach.max.x), std::max(all.max.y, reach.max.y)}};
    }
    // A few bodies are tested one by one; a crowd goes through a grid.
    constexpr std::size_t kFewBodies = 16;
    const bool few = bodyReach_.size() <= kFewBodies;
    if (!few) {
        double sum = 0.0;
        for (const Aabb& r : bodyReach_) sum += std::max(r.Size().x, r.Size().y);
        // One cell is as wide as the mean reach. More than 16 reaches exist here, so the division
        // is sound.
        bodyGrid_.Build(bodyReach_, bodyMembers_, static_cast<float>(sum / static_cast<double>(bodyReach_.size())));
    }
    const bool anyBody = !bodyReach_.empty();
    CoverMap cover;
    if (anyBody) cover.Build(all, bodyReach_);
    int circles = 0;
    int looked = 0;
    const Aabb* const reaches = bodyReach_.data();
    const auto reachCount = static_cast<uint32_t>(bodyReach_.size());
    const auto meet = [&](uint32_t k, std::size_t slot, const PhysicsScene::SettledCircle& circle) {
        const Proxy& a = proxies[withBody[k]];
        // The shapes first: the circle's entry, which the rest needs, lies elsewhere in memory.
        if (!phys::ShapesTouch(a.shape, phys::WorldShape::Circle(circle.center, circle.radius), 0.0f)) return;
        const Proxy b = scene.CircleProxy(slot, circle.center, circle.radius);
        if (SameOwner(a, b) || !scene.LayersMeet(a.layer, b.layer)) return;
        // Always a trigger pair, as only trigger colliders can settle.
        AddRecord(a, b, PairKind::Trigger);
    };
    scene.ForEachFlatCircle(world, [&](std::size_t slot, const PhysicsScene::SettledCircle& circle) {
        ++circles;
        const float r = circle.radius;
        const Aabb box {{circle.center.x - r, circle.center.y - r}, {circle.center.x + r, circle.center.y + r}};
        if (!anyBody || !cover.MayMeet(circle.center, r, box) || !Overlaps(all, box)) return;
        if (few) {
            looked += static_cast<int>(reachCount);
            for (uint32_t k = 0; k < reachCount; ++k) {
                const Aabb& reach = reaches[k];
                // Without early outs: most circles meet no body, and these compare in a few steps.
                const bool overlap = (reach.min.x <= box.max.x) & (box.min.x <= reach.max.x) &
                                     (reach.min.y <= box.max.y) & (box.min.y <= reach.max.y);
                if (overlap) meet(k, slot, circle);
            }
            return;
        }
        bodyGrid_.Query(box, [&](uint32_t k, const Aabb& reach) {
            ++looked;
            if (Overlaps(reach, box)) meet(k, slot, circle);
        });
    });
    tests += looked;
    return circles;
}

void PhysicsSystem::PlanCalls()
{
    currentOrder_.resize(current_.size());
    for (uint32_t k = 0; k < current_.size(); ++k) {
        currentOrder_[k] = OrderKey {current_[k].idA, current_[k].idB, k};
    }
    // Sorting by ids makes the order of calls independent of the search order, which changes with
    // the share of bodies. The records stay in place, and the keys carry their indices.
    std::sort(currentOrder_.begin(), currentOrder_.end(), [](const OrderKey& x, const OrderKey& y) {
        return x.idA != y.idA ? x.idA < y.idA : x.idB < y.idB;
    });
    for (PairRecord& r : current_) {
        const uint32_t index = previousTable_.Find(r.idA, r.idB);
        // No match means a new pair, which keeps its fresh record and so gets its enter call.
        if (index == phys::PairTable::kNone) continue;
        PairRecord& old = previous_[index];
        // A pair that turned from trigger to contact, or back, counts as one pair ended and
        // another begun. Otherwise entered is carried over, so the enter call is not repeated.
        if (old.kind == r.kind) {
            r.entered = old.entered;
            old.continued = true;
        }
    }

    calls_.clear();
    // Exits are planned before this step's enters and stays. An exit is owed only if the enter
    // call was really made, and ended contacts get no call.
    for (const OrderKey& key : previousOrder_) {
        const PairRecord& old = previous_[key.record];
        if (!old.continued && old.kind == PairKind::Trigger && old.entered) {
            calls_.push_back(Call {CallKind::TriggerExit, true, key.record});
        }
    }
    for (const OrderKey& key : currentOrder_) {
        const PairRecord& r = current_[key.record];
        if (r.kind == PairKind::Trigger) {
            // A new trigger pair gets enter and stay in the same step; contacts get an enter and
            // nothing after it.
            if (!r.entered) calls_.push_back(Call {CallKind::TriggerEnter, false, key.record});
            calls_.push_back(Call {CallKind::TriggerStay, false, key.record});
        } else if (!r.entered) {
            calls_.push_back(Call {CallKind::CollisionEnter, false, key.record});
        }
    }

    // This step's pairs are the next step's previous ones; the ended ones
    // stay readable in current_ until the next step's search refills it.
    previous_.swap(current_);
    previousOrder_.swap(currentOrder_);
    previousTable_.Reset(previous_.size());
    for (uint32_t k = 0; k < previous_.size(); ++k) {
        // Cleared so that the next step can mark the pairs it finds again; a mark left over would
        // hide a pair's end.
        previous_[k].continued = false;
        previousTable_.Insert(previous_[k].idA, previous_[k].idB, k);
    }
}

void PhysicsSystem::MakeCalls()
{
    int made = 0;
    // A call visits both objects' behaviours, and a bullet that reaches an
    // enemy has not been looked at since it was made: ask for the objects of
    // the calls a little ahead.
    const auto ahead = [&](std::size_t n, bool parts) {
        if (n >= calls_.size()) return;
        const Call call = calls_[n];
        const PairRecord& record = call.ended ? current_[call.record] : previous_[call.record];
        if (const GameObject* a = record.objectA.Get()) a->PrefetchComponents(parts);
        if (const GameObject* b = record.objectB.Get()) b->PrefetchComponents(parts);
    };
    // By index: callbacks never touch the call list or the records.
    for (std::size_t n = 0; n < calls_.size(); ++n) {
        // Two distances, the lighter request first: four calls ahead without parts, then two ahead
        // with them.
        ahead(n + 4, false);
        ahead(n + 2, true);
        const Call call = calls_[n];
        PairRecord& record = call.ended ? current_[call.record] : previous_[call.record];
        GameObject* a = record.objectA.Get();
        GameObject* b = record.objectB.Get();
        // Looked up again for every call, since an earlier callback may have destroyed either
        // object.
        if (a == nullptr || b == nullptr) continue;
        // An exit needs only the two objects: the pair may have ended because a collider was
        // disabled or destroyed, and the other side still has to hear of it.
        if (call.kind != CallKind::TriggerExit) {
            const Collider* ca = record.colliderA.Get();
            const Collider* cb = record.colliderB.Get();
            if (ca == nullptr || cb == nullptr || !ca->IsInSimulation() || !cb->IsInSimulation()) continue;
            if (call.kind == CallKind::TriggerEnter || call.kind == CallKind::CollisionEnter) {
                // Marked only when the call is really made. If an enter is skipped because a
                // collider left the simulation, the flag stays false: no exit follows, and the
                // enter is planned again should the pair be found next step.
                record.entered = true;
            }
        }
        ++made;
        switch (call.kind) {
        case CallKind::TriggerExit:
            a->SendTriggerExit(*b);
            b->SendTriggerExit(*a);
            break;
        case CallKind::TriggerEnter:
            a->SendTriggerEnter(*b);
            b->SendTriggerEnter(*a);
            break;
        case CallKind::TriggerStay:
            a->SendTriggerStay(*b);
            b->SendTriggerStay(*a);
            break;
        case CallKind::CollisionEnter:
            a->SendCollisionEnter(*b);
            b->SendCollisionEnter(*a);
            break;
        }
    }
    stats_.calls = made;
}

} // namespace engine
