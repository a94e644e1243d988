#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Unit quaternion rotation, right-handed: a positive angle about +z turns +x toward +y
// (counterclockwise as the camera, looking along +z from -z, sees the playfield).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) { }

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Degrees; applied about Z first, then X, then Y (q = qy * qx * qz).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 eulerDeg) { return Euler(eulerDeg.x, eulerDeg.y, eulerDeg.z); }
    // A zero axis gives the identity.
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // +z faces `forward`, +y as close to `up` as the forward allows. A zero forward gives the
    // identity; an up parallel to forward falls back to the shortest turn from +z.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // Shortest rotation carrying the direction `from` onto `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    // t clamped to [0, 1]; both take the short way round.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns `from` toward `to` by at most maxDeg degrees.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDeg);
    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two orientations, 0..180.
    static float Angle(Quaternion a, Quaternion b);

    // Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles()) is this rotation.
    // At x = +-90 (gimbal lock) the whole turn about the vertical is put into y and z is 0.
    Vector3 EulerAngles() const;
    Quaternion Normalized() const;

    friend constexpr Quaternion operator*(Quaternion a, Quaternion b)
    {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates a vector.
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v)
    {
        const Vector3 u {q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    constexpr Quaternion& operator*=(Quaternion o)
    {
        *this = *this * o;
        return *this;
    }
    // Exact component comparison; use Angle for tolerance (q and -q are the same rotation).
    friend constexpr bool operator==(Quaternion a, Quaternion b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    friend constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
};

} // namespace engine
