/*
 * Holds a pair of floats as a plain value, with arithmetic, interpolation, angles and stepping
 * defined inline. Length work rests on SqrMagnitude: Magnitude takes its root, and Normalized and
 * Distance go through Magnitude. The compound assignments and Normalize change the object in
 * place, while the friend operators and static helpers return a new value. Angles come out in
 * degrees.
 */
#pragma once

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) { }

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Vectors too short to have a reliable direction normalise to zero.
    Vector2 Normalized() const
    {
        const float m = Magnitude();
        // The test also keeps a zero length out of the divisions. For example, (3, 4) has m = 5
        // and gives (0.6, 0.8).
        return m > 1e-5f ? Vector2 {x / m, y / m} : Zero();
    }
    void Normalize() { *this = Normalized(); }

    constexpr Vector2& operator+=(Vector2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // The divisor goes in unchecked, so s must be nonzero for a finite result.
    constexpr Vector2& operator/=(float s)
    {
        x /= s;
        y /= s;
        return *this;
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    // Exact comparison; use Distance for tolerance.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // A t outside [0, 1] extrapolates past the ends: from (0, 0) to (10, 20), t = 1.5 gives (15,
    // 30).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

    // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
    static float Angle(Vector2 from, Vector2 to)
    {
        // One root of the product of squared lengths equals the product of both lengths, so
        // neither input has to be normalised.
        const float den = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (den < 1e-15f) return 0.0f;
        // Rounding can push the quotient just past 1 for parallel vectors, and acos would then
        // return NaN.
        const float c = Mathf::Clamp(Dot(from, to) / den, -1.0f, 1.0f);
        return std::acos(c) * Mathf::Rad2Deg;
    }
    // Signed angle in degrees, positive when `to` lies counterclockwise of `from`.
    static float SignedAngle(Vector2 from, Vector2 to)
    {
        // This is the z component of the 3D cross product: from (1, 0) to (0, 1) it is 1, so the
        // result is +90.
        const float cross = from.x * to.y - from.y * to.x;
        return Angle(from, to) * Mathf::Sign(cross);
    }

    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance)
    {
        const Vector2 d = target - current;
        const float sq = d.SqrMagnitude();
        // Returning on sq == 0 avoids a division by zero below. Squaring loses the sign of
        // maxDistance, hence the separate check; a negative distance moves away from the target.
        if (sq == 0.0f || (maxDistance >= 0.0f && sq <= maxDistance * maxDistance)) return target;
        // From (0, 0) toward (3, 4) with maxDistance 2, the unit step (0.6, 0.8) becomes (1.2,
        // 1.6).
        return current + d / std::sqrt(sq) * maxDistance;
    }
    static Vector2 ClampMagnitude(Vector2 v, float maxLength)
    {
        const float sq = v.SqrMagnitude();
        // Comparing squares spares the root for vectors already short enough. A zero vector never
        // passes the test, so it is not divided by its length. maxLength is expected to be
        // nonnegative.
        if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
        return v;
    }
};

} // namespace engine
