#pragma once

// Plain 2D shapes in world space (the XY plane) and the few tests physics
// needs on them: a signed distance with a push-out direction, and a circle
// swept along a line. Every shape is a core (a point, a segment or a box)
// grown by a radius, which keeps each pair test to a handful of cases.

#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

// An axis-aligned box in the XY plane.
struct Aabb {
    Vector2 min;
    Vector2 max;

    Vector2 Center() const { return (min + max) * 0.5f; }
    Vector2 Size() const { return max - min; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

inline bool Overlaps(const Aabb& a, const Aabb& b)
{
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

namespace phys {

enum class ShapeType : uint8_t { Circle, Capsule, Box };

struct WorldShape {
    ShapeType type = ShapeType::Circle;
    // Circle and box: the centre. Capsule: the middle of its segment.
    Vector2 center;
    // Box: its own x axis; capsule: along its segment. Unit length.
    Vector2 axis {1.0f, 0.0f};
    // Box: half extents along axis and its left normal. Capsule: x is half the segment length.
    Vector2 half;
    // Circle and capsule radius; 0 for a box.
    float radius = 0.0f;

    static WorldShape Circle(Vector2 c, float r)
    {
        WorldShape s;
        s.center = c;
        s.radius = r;
        return s;
    }
    static WorldShape Capsule(Vector2 a, Vector2 b, float r);
    static WorldShape Box(Vector2 c, Vector2 halfExtents, Vector2 unitAxis)
    {
        WorldShape s;
        s.type = ShapeType::Box;
        s.center = c;
        s.half = halfExtents;
        s.axis = unitAxis;
        return s;
    }

    Vector2 SegmentA() const { return center - axis * half.x; }
    Vector2 SegmentB() const { return center + axis * half.x; }
    Aabb Bounds() const
    {
        if (type == ShapeType::Circle) {
            return {{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
        }
        return RoundOrBoxBounds();
    }

private:
    Aabb RoundOrBoxBounds() const;
};

// Signed distance between two shapes (negative while they overlap) and the
// unit direction from a towards b along which they are closest or along which
// b should move to come free. For two boxes the distance is the largest gap
// along their four axes, which is exact when they overlap and at most ~41%
// short of the true gap otherwise.
struct Manifold {
    Vector2 normal {0.0f, 1.0f};
    float separation = 0.0f;
};

Manifold Collide(const WorldShape& a, const WorldShape& b);

// Closed shapes: touching counts as overlapping.
inline bool CirclesOverlap(Vector2 ca, float ra, Vector2 cb, float rb, float margin)
{
    const Vector2 d = cb - ca;
    const float reach = ra + rb + margin;
    return d.SqrMagnitude() <= reach * reach;
}

bool ShapesTouch(const WorldShape& a, const WorldShape& b, float margin);

struct SweepHit {
    float distance = 0.0f;
    // On the shape's surface.
    Vector2 point;
    // Out of the shape, towards the swept circle.
    Vector2 normal;
};

// A circle of `radius` moved from `origin` along the unit `direction` for at
// most `maxDistance`. A shape it already overlaps at the start is hit at
// distance 0, at the origin, with the normal facing back along the direction.
bool SweepCircle(const WorldShape& shape, Vector2 origin, Vector2 direction, float maxDistance, float radius,
                 SweepHit& hit);

void Translate(WorldShape& shape, Vector2 delta);

// Helpers shared by the tests above.
Vector2 ClosestPointOnSegment(Vector2 p, Vector2 a, Vector2 b);

} // namespace phys
} // namespace engine
