#pragma once

// Queries on the current world's colliders, and the settings every world
// shares (the layer collision matrix, gravity). Everything is in the XY plane:
// z values are ignored on the way in (a hit point keeps the origin's z).
//
// Queries see every collider enabled on an active object, triggers included,
// filtered by `layerMask` (bit n = layer n). They read where each collider
// stood at the last physics step (or, when the frame has moved on without one,
// at the frame's first query); colliders enabled or reshaped since are read
// where they are now, and those disabled or destroyed since are not seen. An
// object moved by its transform after that shows at its old place until the
// next step or SyncTransforms(); a settled circle (Collider::Settle), which
// the physics follows as it moves, shows where it is now.
//
// Bad arguments (non-finite values, a negative radius or size) give no result.

#include <cstdint>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    // On the collider's surface; the cast's origin for a collider the cast starts in.
    Vector3 point;
    // Out of the collider, towards the cast (against the cast's direction for
    // a collider the cast starts in).
    Vector3 normal;
    // Along the cast; 0 for a collider the cast starts in.
    float distance = 0.0f;

    GameObject* gameObject() const;
    Transform* transform() const;
};

struct Physics {
    static constexpr int32_t AllLayers = -1;
    static constexpr int32_t DefaultRaycastLayers = AllLayers;

    // Colliders touching the circle / box, in order of their creation.
    static std::vector<Collider*> OverlapCircle(Vector2 point, float radius, int32_t layerMask = AllLayers);
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int32_t layerMask = AllLayers);
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = Quaternion::Identity(),
                                             int32_t layerMask = AllLayers);
    // The same into a list the caller keeps (cleared first); returns the count.
    static int OverlapSphereNonAlloc(Vector3 position, float radius, std::vector<Collider*>& results,
                                     int32_t layerMask = AllLayers);
    static int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::vector<Collider*>& results,
                                  Quaternion orientation = Quaternion::Identity(), int32_t layerMask = AllLayers);

    // Every collider a circle of `radius` touches on its way from `origin`
    // along `direction` (any length; a zero direction only finds what the
    // start overlaps) over `maxDistance`, ordered by distance along the way,
    // ties in order of the colliders' creation. A collider the circle
    // overlaps at the start is hit at distance 0, at `origin`.
    static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                                 float maxDistance = Mathf::Infinity,
                                                 int32_t layerMask = DefaultRaycastLayers);
    static int SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::vector<RaycastHit>& results,
                                  float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers);

    // Layer collision matrix (32 x 32, every pair on at start). Switching a
    // pair off ends its touching pairs: they report exit in the next step.
    // Layers outside 0..31 are refused with an error line.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Bit n set: `layer` meets layer n.
    static uint32_t GetLayerCollisionMask(int layer);
    static void ResetLayerCollisions();

    // Pulls bodies that have UseGravity on; (0, -9.81, 0) at start.
    static Vector3 Gravity();
    static bool SetGravity(Vector3 gravity);

    // Makes the next query read every collider where it is now.
    static void SyncTransforms();
};

} // namespace engine
