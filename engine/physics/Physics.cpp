/*
 * Answers overlap and sweep queries on the current world's colliders and forwards the layer and
 * gravity settings to the process-wide PhysicsScene. A query checks its arguments, flattens them
 * to the XY plane and hands a bounding box to the scene, which offers candidates that then have to
 * pass the layer mask and an exact shape test. Candidates come from the grid first and the change
 * log after, so results are sorted before they go back. The queries that return a vector wrap the
 * NonAlloc ones, which clear the caller's list even when they refuse the arguments.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

using phys::PhysicsScene;
using phys::WorldShape;

namespace {

bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Shifts an unsigned copy so that a mask of -1 behaves as 32 set bits. Mask 5 (binary 101) accepts
// layers 0 and 2: for layer 1 the shift leaves 2, whose lowest bit is 0.
bool InMask(int32_t mask, int layer) { return ((static_cast<uint32_t>(mask) >> (layer & 31)) & 1u) != 0; }

bool ByCreation(const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); }

int Overlap(const WorldShape& shape, int32_t layerMask, std::vector<Collider*>& results)
{
    // Cleared before the world is looked up, so a call without a world leaves no results from an
    // earlier query.
    results.clear();
    World* world = World::Current();
    if (world == nullptr) return 0;
    // The scene refreshes its snapshot here if needed. Its candidates have only had their bounds
    // compared, so the exact test still has to run, on the shape passed in and not on one
    // recomputed from the collider.
    PhysicsScene::Instance().ForEachCandidate(*world, shape.Bounds(), [&](Collider& c, const WorldShape& s) {
        if (InMask(layerMask, c.gameObject().layer) && phys::ShapesTouch(shape, s, 0.0f)) {
            results.push_back(&c);
        }
    });
    std::sort(results.begin(), results.end(), ByCreation);
    return static_cast<int>(results.size());
}

Vector2 AxisOf(Quaternion q)
{
    // The box's angle in the plane is that of its turned x axis seen from along z: a quarter turn
    // about z gives (0, 1). A turn that points this axis along z leaves almost no length to divide
    // by, so the world x axis stands in; a NaN length fails the comparison and ends there too.
    const Vector2 x = (q * Vector3::Right()).XY();
    const float len = x.Magnitude();
    return len > 1e-4f ? x / len : Vector2 {1.0f, 0.0f};
}

bool LayerOk(int layer, const char* what)
{
    // Refused here because the scene wraps layers with & 31, so layer 32 would quietly read or
    // change layer 0.
    if (layer >= 0 && layer <= 31) return true;
    Log::Error("Physics.{}: layer {} is outside 0..31", what, layer);
    return false;
}

} // namespace

GameObject* RaycastHit::gameObject() const { return collider != nullptr ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider != nullptr ? &collider->transform() : nullptr; }

std::vector<Collider*> Physics::OverlapCircle(Vector2 point, float radius, int32_t layerMask)
{
    std::vector<Collider*> results;
    OverlapSphereNonAlloc(Vector3(point), radius, results, layerMask);
    return results;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int32_t layerMask)
{
    std::vector<Collider*> results;
    OverlapSphereNonAlloc(position, radius, results, layerMask);
    return results;
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           int32_t layerMask)
{
    std::vector<Collider*> results;
    OverlapBoxNonAlloc(center, halfExtents, results, orientation, layerMask);
    return results;
}

int Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::vector<Collider*>& results, int32_t layerMask)
{
    if (!Finite(position) || !Finite(radius) || radius < 0.0f) {
        results.clear();
        return 0;
    }
    return Overlap(WorldShape::Circle(position.XY(), radius), layerMask, results);
}

int Physics::OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::vector<Collider*>& results,
                                Quaternion orientation, int32_t layerMask)
{
    // The sign of the z extent is not checked, as XY() drops it, but z must still be finite.
    if (!Finite(center) || !Finite(halfExtents) || halfExtents.x < 0.0f || halfExtents.y < 0.0f) {
        results.clear();
        return 0;
    }
    return Overlap(WorldShape::Box(center.XY(), halfExtents.XY(), AxisOf(orientation)), layerMask, results);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               int32_t layerMask)
{
    std::vector<RaycastHit> results;
    SphereCastNonAlloc(origin, radius, direction, results, maxDistance, layerMask);
    return results;
}

int Physics::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::vector<RaycastHit>& results,
                                float maxDistance, int32_t layerMask)
{
    results.clear();
    World* world = World::Current();
    if (world == nullptr || !Finite(origin) || !Finite(direction) || !Finite(radius) || radius < 0.0f ||
        std::isnan(maxDistance)) {
        return 0;
    }
    const Vector2 from = origin.XY();
    const Vector2 dir = direction.XY().Normalized();
    const bool moving = dir.SqrMagnitude() > 0.0f;
    // A reach of 0 turns the cast into an overlap test at the start. It applies when the direction
    // has no part in the plane, for instance straight along z, and when maxDistance is negative.
    const float reach = !moving || maxDistance < 0.0f ? 0.0f : maxDistance;

    Aabb sweep {{from.x - radius, from.y - radius}, {from.x + radius, from.y + radius}};
    // An infinite reach can't go through from + dir * reach, because a zero component times
    // infinity is NaN. Instead, the sides the cast heads for move out to the largest float:
    // direction (1, 0) opens only max.x, and a diagonal one opens a whole quadrant.
    if (std::isinf(reach)) {
        constexpr float kFar = std::numeric_limits<float>::max();
        sweep = {{dir.x < 0.0f ? -kFar : sweep.min.x, dir.y < 0.0f ? -kFar : sweep.min.y},
                 {dir.x > 0.0f ? kFar : sweep.max.x, dir.y > 0.0f ? kFar : sweep.max.y}};
    } else if (reach > 0.0f) {
        // The box covers the circle at both ends of the path. From (0, 0) with radius 1, direction
        // (1, 0) and reach 5, it runs from (-1, -1) to (6, 1).
        const Vector2 to = from + dir * reach;
        sweep.min = Vector2::Min(sweep.min, {to.x - radius, to.y - radius});
        sweep.max = Vector2::Max(sweep.max, {to.x + radius, to.y + radius});
    }

    PhysicsScene::Instance().ForEachCandidate(*world, sweep, [&](Collider& c, const WorldShape& s) {
        if (!InMask(layerMask, c.gameObject().layer)) return;
        phys::SweepHit hit;
        if (!phys::SweepCircle(s, from, dir, reach, radius, hit)) return;
        RaycastHit out;
        out.collider = &c;
        out.distance = hit.distance;
        out.point = hit.distance == 0.0f ? origin : Vector3(hit.point.x, hit.point.y, origin.z);
        out.normal = Vector3(hit.normal);
        results.push_back(out);
    });
    // Equal distances are settled by id, since std::sort alone gives no fixed order to equal
    // elements.
    std::sort(results.begin(), results.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    return static_cast<int>(results.size());
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore)
{
    if (!LayerOk(layerA, "IgnoreLayerCollision") || !LayerOk(layerB, "IgnoreLayerCollision")) return;
    PhysicsScene& scene = PhysicsScene::Instance();
    const uint32_t bitA = 1u << layerA;
    const uint32_t bitB = 1u << layerB;
    uint32_t maskA = scene.LayerMask(layerA);
    uint32_t maskB = scene.LayerMask(layerB);
    // Both rows change so that the matrix stays symmetric, as LayersMeet reads one row only.
    // Ignoring 2 and 5 on a full matrix leaves row 2 as 0xFFFFFFDF and row 5 as 0xFFFFFFFB. With
    // layerA equal to layerB both masks are the same value, written twice.
    maskA = ignore ? (maskA & ~bitB) : (maskA | bitB);
    maskB = ignore ? (maskB & ~bitA) : (maskB | bitA);
    scene.SetLayerMask(layerA, maskA);
    scene.SetLayerMask(layerB, maskB);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB)
{
    if (!LayerOk(layerA, "GetIgnoreLayerCollision") || !LayerOk(layerB, "GetIgnoreLayerCollision")) return false;
    return !PhysicsScene::Instance().LayersMeet(layerA, layerB);
}

uint32_t Physics::GetLayerCollisionMask(int layer)
{
    if (!LayerOk(layer, "GetLayerCollisionMask")) return 0;
    return PhysicsScene::Instance().LayerMask(layer);
}

void Physics::ResetLayerCollisions() { PhysicsScene::Instance().ResetLayers(); }

Vector3 Physics::Gravity() { return PhysicsScene::Instance().gravity; }

bool Physics::SetGravity(Vector3 gravity)
{
    // A NaN or infinity here would spread through the velocities into the positions at the next
    // step. The old gravity stays in force.
    if (!Finite(gravity)) {
        Log::Error("Physics.SetGravity: gravity must be finite");
        return false;
    }
    PhysicsScene::Instance().gravity = gravity;
    return true;
}

// Only marks the snapshot stale; the gathering waits for the next query, so several calls in a row
// cost one rebuild.
void Physics::SyncTransforms() { PhysicsScene::Instance().Invalidate(); }

} // namespace engine
