/*
 * Holds three floats as a plain value, with +y as up and +z as forward, and adds cross products,
 * projection and reflection to the operations Vector2 offers. A Vector2 converts implicitly, so
 * plane positions can be passed where a Vector3 is wanted; going back takes an explicit XY call,
 * which drops z. Cross decides the sign in SignedAngle, and ProjectOnPlane is what remains after
 * Project is subtracted.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // The default z lets two coordinates describe a point in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) { }
    // Plane positions lift into space at z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) { } // NOLINT(google-explicit-constructor)

    constexpr Vector2 XY() const { return {x, y}; }

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Vectors too short to have a reliable direction normalise to zero.
    Vector3 Normalized() const
    {
        const float m = Magnitude();
        // A zero length fails this test, so it never reaches the divisions.
        return m > 1e-5f ? Vector3 {x / m, y / m, z / m} : Zero();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector3& operator+=(Vector3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vector3& operator/=(float s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    // Exact comparison; use Distance for tolerance.
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    friend constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments negates the result. Right crossed with Up gives
    // Forward: (1, 0, 0) and (0, 1, 0) yield (0, 0, 1).
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works on each component separately, so the result may equal neither input: (1, 5, 0) and (3,
    // 2, 0) give (1, 2, 0).
    static constexpr Vector3 Min(Vector3 a, Vector3 b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Clamping t keeps the result between a and b; LerpUnclamped extrapolates instead.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

    // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
    static float Angle(Vector3 from, Vector3 to)
    {
        const float den = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (den < 1e-15f) return 0.0f;
        // Without the clamp, rounding could take the cosine slightly outside [-1, 1], where acos
        // returns NaN.
        const float c = Mathf::Clamp(Dot(from, to) / den, -1.0f, 1.0f);
        return std::acos(c) * Mathf::Rad2Deg;
    }
    // Angle from `from` to `to`, positive when the turn is counterclockwise about `axis`.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
    {
        // The size is the full angle between the two vectors, not the angle seen along the axis;
        // axis only picks the sign, so its length is irrelevant. From Right to Up gives +90 about
        // Forward and -90 about Back.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }

    // Projection of v on the line through the origin along onNormal (zero for a zero normal).
    static Vector3 Project(Vector3 v, Vector3 onNormal)
    {
        const float sq = onNormal.SqrMagnitude();
        // Guards the division below; the limit applies to the squared length.
        if (sq < 1e-15f) return Zero();
        // Dividing by the squared length means onNormal need not be unit length: v = (3, 4, 0) on
        // (2, 0, 0) gives 6 / 4 = 1.5, hence (3, 0, 0).
        return onNormal * (Dot(v, onNormal) / sq);
    }
    // Since Project returns zero for a zero normal, v then comes back unchanged.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // The normal must be unit length, because it is not normalised here. With normal (0, 1, 0), v
    // = (1, -1, 0) has dot product -1 and becomes (1, 1, 0).
    static constexpr Vector3 Reflect(Vector3 v, Vector3 normal) { return v - normal * (2.0f * Dot(v, normal)); }

    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance)
    {
        const Vector3 d = target - current;
        const float sq = d.SqrMagnitude();
        // Landing exactly on target when it is within reach prevents overshoot and lets callers
        // compare for arrival. The sign check keeps a negative maxDistance, which steps away from
        // the target, from passing as its positive square.
        if (sq == 0.0f || (maxDistance >= 0.0f && sq <= maxDistance * maxDistance)) return target;
        return current + d / std::sqrt(sq) * maxDistance;
    }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength)
    {
        const float sq = v.SqrMagnitude();
        // Scales only vectors that are too long, keeping their direction: (0, 3, 4) limited to 2
        // becomes (0, 1.2, 1.6). maxLength is expected to be nonnegative, since squaring hides its
        // sign.
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
};

} // namespace engine
