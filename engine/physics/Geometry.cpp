/*
 * Collision tests and circle sweeps for circles, capsules and boxes in the plane. Collide() picks
 * a routine by shape pair and returns a unit normal pointing from the first shape to the second,
 * with a separation that is negative when they overlap. SweepCircle() first tests the start
 * position, then treats the moving circle as a ray against the shape grown by its radius, and
 * finally calls Collide() at the point of entry for the normal. Box work is done in the box's own
 * frame, which relies on the shape's axis being of unit length.
 */
#include "engine/physics/Geometry.h"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine::phys {

namespace {

constexpr float kTiny = 1e-12f;
// Starting value for nearest-so-far searches, and what EntryDistance() returns when the ray
// misses.
constexpr float kNoHit = std::numeric_limits<float>::infinity();

Vector2 Perp(Vector2 v) { return {-v.y, v.x}; }
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
// Zero counts as positive, so a face or axis direction built from it never collapses to zero.
float SignOf(float v) { return v < 0.0f ? -1.0f : 1.0f; }

// Into a box's own frame and back.
Vector2 ToLocal(const WorldShape& box, Vector2 p)
{
    // Projecting on the axis and its perpendicular undoes the box's turn. Lengths are kept, so
    // distances measured in this frame hold in the world too.
    const Vector2 d = p - box.center;
    return {Vector2::Dot(d, box.axis), Vector2::Dot(d, Perp(box.axis))};
}
Vector2 DirToLocal(const WorldShape& box, Vector2 v) { return {Vector2::Dot(v, box.axis), Vector2::Dot(v, Perp(box.axis))}; }
Vector2 DirToWorld(const WorldShape& box, Vector2 v) { return box.axis * v.x + Perp(box.axis) * v.y; }

Vector2 ClampToBox(Vector2 p, Vector2 h)
{
    return {p.x < -h.x ? -h.x : (p.x > h.x ? h.x : p.x), p.y < -h.y ? -h.y : (p.y > h.y ? h.y : p.y)};
}

// The core of a round shape: its segment (a point for a circle).
void Core(const WorldShape& s, Vector2& a, Vector2& b)
{
    if (s.type == ShapeType::Capsule) {
        a = s.SegmentA();
        b = s.SegmentB();
    } else {
        a = s.center;
        b = s.center;
    }
}

// Finds the nearest pair of points on two segments. Crossing segments share a point; otherwise at
// least one point of a nearest pair is an end point, so testing the four ends against the opposite
// segment is enough. Either segment may be a single point.
void ClosestPointsOfSegments(Vector2 p0, Vector2 p1, Vector2 q0, Vector2 q1, Vector2& pa, Vector2& pb)
{
    const Vector2 r = p1 - p0;
    const Vector2 s = q1 - q0;
    const float denom = Cross(r, s);
    // Parallel segments and single points give a cross product near zero; dividing by it would be
    // meaningless, so they go straight to the end point tests.
    if (std::fabs(denom) > kTiny) {
        const float t = Cross(q0 - p0, s) / denom;
        const float u = Cross(q0 - p0, r) / denom;
        if (t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f) {
            pa = p0 + r * t;
            pb = pa;
            return;
        }
    }
    float best = kNoHit;
    const auto consider = [&](Vector2 a, Vector2 b) {
        const float d = (b - a).SqrMagnitude();
        if (d < best) {
            best = d;
            pa = a;
            pb = b;
        }
    };
    consider(p0, ClosestPointOnSegment(p0, q0, q1));
    consider(p1, ClosestPointOnSegment(p1, q0, q1));
    consider(ClosestPointOnSegment(q0, p0, p1), q0);
    consider(ClosestPointOnSegment(q1, p0, p1), q1);
}

// Clips the segment a-b to the box [-h, h]; false when it misses the box.
bool ClipToBox(Vector2 a, Vector2 b, Vector2 h, float& t0, float& t1)
{
    // t0 and t1 bound the part of the segment still inside, as fractions of its length. From (-2,
    // 0) to (2, 0) against half size (1, 1), the x sides cut it to 0.25 and 0.75.
    t0 = 0.0f;
    t1 = 1.0f;
    const Vector2 d = b - a;
    const float p[4] = {-d.x, d.x, -d.y, d.y};
    const float q[4] = {a.x + h.x, h.x - a.x, a.y + h.y, h.y - a.y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs along this side: it is either wholly outside, or the side does not
        // limit it.
        if (std::fabs(p[i]) <= kTiny) {
            if (q[i] < 0.0f) {
                return false;
            }
            continue;
        }
        const float t = q[i] / p[i];
        // A negative p means the segment is entering through this side, which can raise t0; a
        // positive one means it is leaving, which can lower t1.
        if (p[i] < 0.0f) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
    }
    return true;
}

Manifold RoundRound(const WorldShape& a, const WorldShape& b)
{
    Vector2 a0, a1, b0, b1;
    Core(a, a0, a1);
    Core(b, b0, b1);
    Vector2 pa, pb;
    ClosestPointsOfSegments(a0, a1, b0, b1, pa, pb);
    const Vector2 d = pb - pa;
    const float dist = d.Magnitude();
    Manifold m;
    // Circles of radius 1 and 0.5 with centres 2 apart are separated by 0.5.
    m.separation = dist - a.radius - b.radius;
    // Below this distance the direction between the cores is mostly rounding error, so the normal
    // is chosen from the shapes instead.
    if (dist > 1e-6f) {
        m.normal = d / dist;
        return m;
    }
    // The cores touch: push across the segment, or apart along the centres.
    const Vector2 between = b.center - a.center;
    if (a.type == ShapeType::Capsule || b.type == ShapeType::Capsule) {
        const Vector2 n = Perp(a.type == ShapeType::Capsule ? a.axis : b.axis);
        // The perpendicular has two senses; the one facing b keeps the normal pointing from a to
        // b. Two circles with the same centre get neither branch and keep the normal of a fresh
        // Manifold.
        m.normal = Vector2::Dot(n, between) < 0.0f ? -n : n;
    } else if (between.SqrMagnitude() > 1e-12f) {
        m.normal = between.Normalized();
    }
    return m;
}

// a is round (circle or capsule), b a box.
Manifold RoundBox(const WorldShape& a, const WorldShape& b)
{
    Vector2 w0, w1;
    Core(a, w0, w1);
    // Here the box is centred on the origin with its sides along the axes, so clipping and
    // clamping work on each coordinate by itself.
    const Vector2 s0 = ToLocal(b, w0);
    const Vector2 s1 = ToLocal(b, w1);
    const Vector2 h = b.half;
    Manifold m;
    float t0 = 0.0f;
    float t1 = 1.0f;
    if (ClipToBox(s0, s1, h, t0, t1)) {
        // The core reaches into the box: push out through the nearest face
        // from the core's point nearest the box centre.
        const Vector2 c0 = s0 + (s1 - s0) * t0;
        const Vector2 c1 = s0 + (s1 - s0) * t1;
        const Vector2 q = ClosestPointOnSegment(Vector2::Zero(), c0, c1);
        // Depth below the nearest x face and y face. With half size (2, 1) and q at (1.5, 0) these
        // are 0.5 and 1, so the way out is along x. A tie also goes to x.
        const float dx = h.x - std::fabs(q.x);
        const float dy = h.y - std::fabs(q.y);
        const Vector2 outward = dx <= dy ? Vector2 {SignOf(q.x), 0.0f} : Vector2 {0.0f, SignOf(q.y)};
        // outward leads away from the box, while the normal has to run from the round shape to the
        // box.
        m.normal = -DirToWorld(b, outward);
        m.separation = -(dx <= dy ? dx : dy) - a.radius;
        return m;
    }
    float best = kNoHit;
    Vector2 onCore;
    Vector2 onBox;
    const auto consider = [&](Vector2 c, Vector2 p) {
        const float d = (p - c).SqrMagnitude();
        if (d < best) {
            best = d;
            onCore = c;
            onBox = p;
        }
    };
    // With the core outside, the nearest pair involves either an end of the core or a corner of
    // the box. Clamping an end to the box gives its nearest box point.
    consider(s0, ClampToBox(s0, h));
    consider(s1, ClampToBox(s1, h));
    // A corner can be nearest to the middle of a capsule's segment, which the two end tests would
    // miss. A circle's core is one point, so clamping already covers it.
    if (a.type == ShapeType::Capsule) {
        for (const Vector2 corner : {Vector2 {h.x, h.y}, Vector2 {-h.x, h.y}, Vector2 {-h.x, -h.y}, Vector2 {h.x, -h.y}}) {
            consider(ClosestPointOnSegment(corner, s0, s1), corner);
        }
    }
    const float dist = std::sqrt(best);
    m.separation = dist - a.radius;
    m.normal = dist > 1e-6f ? DirToWorld(b, (onBox - onCore) / dist) : (b.center - a.center).Normalized();
    return m;
}

// Separating axis test: both boxes are projected on the four side directions, and the one with the
// largest gap or least overlap wins. Boxes of half size 0.5 with centres 0.8 apart along x give
// -0.2 on x and -1 on y, so x is chosen.
Manifold BoxBox(const WorldShape& a, const WorldShape& b)
{
    const Vector2 axes[4] = {a.axis, Perp(a.axis), b.axis, Perp(b.axis)};
    const Vector2 between = b.center - a.center;
    Manifold m;
    m.separation = -kNoHit;
    for (const Vector2 n : axes) {
        const float d = Vector2::Dot(between, n);
        // A box reaches this far from its centre along n: each half size counts by how much its
        // side direction lines up with n.
        const float ra = std::fabs(Vector2::Dot(a.axis, n)) * a.half.x + std::fabs(Vector2::Dot(Perp(a.axis), n)) * a.half.y;
        const float rb = std::fabs(Vector2::Dot(b.axis, n)) * b.half.x + std::fabs(Vector2::Dot(Perp(b.axis), n)) * b.half.y;
        const float sep = std::fabs(d) - ra - rb;
        // The strict comparison keeps the earlier axis on a tie, so a's own directions win over
        // b's.
        if (sep > m.separation) {
            m.separation = sep;
            m.normal = n * SignOf(d);
        }
    }
    return m;
}

// Entry distance of the ray o + d t (d unit) into a circle; false on a miss.
bool RayCircle(Vector2 o, Vector2 d, Vector2 c, float r, float& t)
{
    // Solves |m + d t| = r for the smaller t. From (-3, 0) along +x to a unit circle at the
    // origin, b is -3, cc is 8 and disc is 1, so t is 2.
    const Vector2 m = o - c;
    const float b = Vector2::Dot(m, d);
    const float cc = m.SqrMagnitude() - r * r;
    if (cc <= 0.0f) {
        t = 0.0f;
        return true;
    }
    // Outside the circle and heading away from its centre, so the ray cannot meet it.
    if (b > 0.0f) {
        return false;
    }
    const float disc = b * b - cc;
    if (disc < 0.0f) {
        return false;
    }
    t = -b - std::sqrt(disc);
    if (t < 0.0f) t = 0.0f;
    return true;
}

// Entry distance into the box [-e, e].
bool RayBox(Vector2 o, Vector2 d, Vector2 e, float& t)
{
    // Intersects the distance ranges in which the ray lies between each pair of opposite sides.
    // The ray is in the box where the ranges overlap: from x = -3 along +x with half size 1, the x
    // range is 2 to 4.
    float tmin = -kNoHit;
    float tmax = kNoHit;
    const float os[2] = {o.x, o.y};
    const float ds[2] = {d.x, d.y};
    const float es[2] = {e.x, e.y};
    for (int i = 0; i < 2; ++i) {
        // Parallel to these sides: the ray either stays between them throughout or never gets
        // there, and dividing would give infinities or NaN.
        if (std::fabs(ds[i]) <= kTiny) {
            if (std::fabs(os[i]) > es[i]) return false;
            continue;
        }
        float t1 = (-es[i] - os[i]) / ds[i];
        float t2 = (es[i] - os[i]) / ds[i];
        if (t1 > t2) {
            const float tmp = t1;
            t1 = t2;
            t2 = tmp;
        }
        if (t1 > tmin) tmin = t1;
        if (t2 < tmax) tmax = t2;
        if (tmin > tmax) return false;
    }
    // The whole box lies behind the origin. A ray that starts inside has a negative tmin and
    // enters at 0.
    if (tmax < 0.0f) return false;
    t = tmin > 0.0f ? tmin : 0.0f;
    return true;
}

// Keeps the nearer of `best` and a hit found by `test` (a ray test writing its distance).
template <class Test>
void Keep(float& best, Test&& test)
{
    float t = 0.0f;
    if (test(t) && t < best) best = t;
}

// Entry distance of the circle centre into the shape grown by `radius`.
float EntryDistance(const WorldShape& s, Vector2 o, Vector2 d, float radius)
{
    // A circle touches a shape when its centre reaches the shape grown by the circle's radius.
    // That grown outline is pieced together from circles and boxes, and the nearest entry into a
    // piece is the answer.
    float best = kNoHit;
    switch (s.type) {
    case ShapeType::Circle:
        Keep(best, [&](float& t) { return RayCircle(o, d, s.center, s.radius + radius, t); });
        break;
    case ShapeType::Capsule: {
        const float r = s.radius + radius;
        Keep(best, [&](float& t) { return RayCircle(o, d, s.SegmentA(), r, t); });
        Keep(best, [&](float& t) { return RayCircle(o, d, s.SegmentB(), r, t); });
        const Vector2 lo = ToLocal(s, o);
        const Vector2 ld = DirToLocal(s, d);
        // The straight middle of the grown capsule, half.x long each way from the centre and r
        // wide on either side; the two circles above round off its ends.
        Keep(best, [&](float& t) { return RayBox(lo, ld, {s.half.x, r}, t); });
        break;
    }
    case ShapeType::Box: {
        const Vector2 lo = ToLocal(s, o);
        const Vector2 ld = DirToLocal(s, d);
        const Vector2 h = s.half;
        // Growing the box in x and y separately leaves the corners square-cut; the corner circles
        // below fill them in. At radius 0 both boxes equal the original and no circles are needed.
        Keep(best, [&](float& t) { return RayBox(lo, ld, {h.x + radius, h.y}, t); });
        Keep(best, [&](float& t) { return RayBox(lo, ld, {h.x, h.y + radius}, t); });
        if (radius > 0.0f) {
            for (const Vector2 corner : {Vector2 {h.x, h.y}, Vector2 {-h.x, h.y}, Vector2 {-h.x, -h.y}, Vector2 {h.x, -h.y}}) {
                Keep(best, [&](float& t) { return RayCircle(lo, ld, corner, radius, t); });
            }
        }
        break;
    }
    }
    return best;
}

} // namespace

WorldShape WorldShape::Capsule(Vector2 a, Vector2 b, float r)
{
    WorldShape s;
    s.type = ShapeType::Capsule;
    s.center = (a + b) * 0.5f;
    const Vector2 ab = b - a;
    const float len = ab.Magnitude();
    // Coinciding ends give no direction, so the world x axis stands in and the capsule acts as a
    // circle.
    s.axis = len > 0.0f ? ab / len : Vector2 {1.0f, 0.0f};
    s.half = {len * 0.5f, 0.0f};
    s.radius = r;
    return s;
}

Aabb WorldShape::RoundOrBoxBounds() const
{
    switch (type) {
    case ShapeType::Circle:
        break;
    case ShapeType::Capsule: {
        const Vector2 a = SegmentA();
        const Vector2 b = SegmentB();
        const Vector2 r {radius, radius};
        return {Vector2::Min(a, b) - r, Vector2::Max(a, b) + r};
    }
    case ShapeType::Box: {
        const float ax = std::fabs(axis.x);
        const float ay = std::fabs(axis.y);
        // Half extents of the turned box. At 45 degrees, half sizes 2 and 1 give about 2.12 both
        // ways.
        const Vector2 e {ax * half.x + ay * half.y, ay * half.x + ax * half.y};
        return {center - e, center + e};
    }
    }
    return {center, center};
}

Vector2 ClosestPointOnSegment(Vector2 p, Vector2 a, Vector2 b)
{
    const Vector2 ab = b - a;
    const float l2 = ab.SqrMagnitude();
    // A segment without length would lead to a division by zero; its one point is the answer.
    if (l2 <= 0.0f) {
        return a;
    }
    // Fraction along the segment of p's projection, then clamped so that points past an end map to
    // that end.
    float t = Vector2::Dot(p - a, ab) / l2;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return a + ab * t;
}

Manifold Collide(const WorldShape& a, const WorldShape& b)
{
    const bool boxA = a.type == ShapeType::Box;
    const bool boxB = b.type == ShapeType::Box;
    if (boxA && boxB) {
        return BoxBox(a, b);
    }
    if (!boxA && !boxB) {
        return RoundRound(a, b);
    }
    if (!boxA) {
        return RoundBox(a, b);
    }
    // RoundBox() wants the round shape first, so the arguments are swapped and the normal is
    // flipped back to run from a to b.
    Manifold m = RoundBox(b, a);
    m.normal = -m.normal;
    return m;
}

bool ShapesTouch(const WorldShape& a, const WorldShape& b, float margin)
{
    if (a.type == ShapeType::Circle && b.type == ShapeType::Circle) {
        return CirclesOverlap(a.center, a.radius, b.center, b.radius, margin);
    }
    // A positive margin also accepts shapes that are apart by up to that much.
    return Collide(a, b).separation <= margin;
}

// direction must have unit length for maxDistance and hit.distance to be in world units. hit is
// written only when true is returned.
bool SweepCircle(const WorldShape& shape, Vector2 origin, Vector2 direction, float maxDistance, float radius,
                 SweepHit& hit)
{
    const WorldShape start = WorldShape::Circle(origin, radius);
    // A circle that already touches at the start hits at distance 0. Its normal simply faces back
    // along the motion, since no entry point exists.
    if (ShapesTouch(start, shape, 0.0f)) {
        hit.distance = 0.0f;
        hit.point = origin;
        hit.normal = -direction;
        return true;
    }
    if (direction.SqrMagnitude() <= 0.0f || !(maxDistance > 0.0f)) {
        return false;
    }
    const float t = EntryDistance(shape, origin, direction, radius);
    // The first test is needed when maxDistance is infinite, because a miss would pass the second
    // one. Written negated, both also reject NaN.
    if (!(t < kNoHit) || !(t <= maxDistance)) {
        return false;
    }
    const Vector2 at = origin + direction * t;
    // Collide() gives the normal from circle to shape, so it is negated for the hit. A circle of
    // radius 0.5 moving along +x from the origin to a unit circle at (5, 0) stops at 3.5, touching
    // at (4, 0) with normal (-1, 0).
    const Manifold m = Collide(WorldShape::Circle(at, radius), shape);
    hit.distance = t;
    hit.normal = -m.normal;
    hit.point = at + m.normal * radius;
    return true;
}

void Translate(WorldShape& shape, Vector2 delta) { shape.center += delta; }

} // namespace engine::phys
