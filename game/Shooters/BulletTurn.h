#pragma once

// The turn a tracing bullet makes each frame, shared by the movement
// controller's own step and the bullet motion system's batch so that both
// give the same bullet the same heading.

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"

namespace game {

// The unit direction a fraction t of the way from `from` to `to` along the
// arc between them (both non-zero); `toLength` is the length of `to`, which
// the caller has at hand. Opposite directions turn within the playfield,
// about Z. Every tracing bullet turns with this each frame, so the turn is
// made in single precision straight from the angle's sine and cosine
// (Rodrigues' formula) rather than through a quaternion built in double.
inline Vector3 SlerpDirection(Vector3 from, Vector3 to, float toLength, float t)
{
    // Unit vectors by one division each (as Vector3::Normalized, which gives
    // zero below the same length) rather than three.
    const auto unit = [](Vector3 v, float length) { return length > 1e-5f ? v * (1.0f / length) : Vector3::Zero(); };
    const Vector3 a = unit(from, from.Magnitude());
    const Vector3 b = unit(to, toLength);
    const float angle = Vector3::Angle(a, b);
    if (angle < 1e-4f) return b;
    Vector3 axis = Vector3::Cross(a, b);
    if (axis.SqrMagnitude() < 1e-12f) axis = Vector3::Forward();
    const Vector3 n = unit(axis, axis.Magnitude());
    const float turn = angle * t * Mathf::Deg2Rad;
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    return a * c + Vector3::Cross(n, a) * s + n * (Vector3::Dot(n, a) * (1.0f - c));
}

// SlerpDirection, then the rotation that Quaternion::FromToRotation makes
// from the up axis to it, for the common case of a bullet that heads within
// the playfield toward a target in it: the same arithmetic with every term
// the zero z parts drop left out.
inline Quaternion TurnUpTowardInPlane(Vector3 up, Vector3 toTarget, float toLength, float t)
{
    const float upLength = std::sqrt(up.x * up.x + up.y * up.y);
    const float ka = upLength > 1e-5f ? 1.0f / upLength : 0.0f;
    const float kb = toLength > 1e-5f ? 1.0f / toLength : 0.0f;
    const float ax = up.x * ka;
    const float ay = up.y * ka;
    const float bx = toTarget.x * kb;
    const float by = toTarget.y * kb;
    // Vector3::Angle of the two unit vectors.
    const float den = std::sqrt((ax * ax + ay * ay) * (bx * bx + by * by));
    const float angle =
        den < 1e-15f ? 0.0f : std::acos(Mathf::Clamp((ax * bx + ay * by) / den, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    float dx = bx;
    float dy = by;
    if (!(angle < 1e-4f)) {
        const float cz = ax * by - ay * bx;
        // The turn's axis is +z or -z; nearly opposite directions turn about +z.
        float nz = 1.0f;
        if (!(cz * cz < 1e-12f)) {
            const float length = std::sqrt(cz * cz);
            nz = length > 1e-5f ? cz * (1.0f / length) : 0.0f;
        }
        const float turn = angle * t * Mathf::Deg2Rad;
        const float c = std::cos(turn);
        const float s = std::sin(turn);
        dx = ax * c + (-nz * ay) * s;
        dy = ay * c + (nz * ax) * s;
    }
    // Quaternion::FromToRotation(up axis, (dx, dy, 0)).
    const float toSq = dx * dx + dy * dy;
    if (!(toSq > 1e-10f && toSq < 1e18f)) return Quaternion::FromToRotation(Vector3::Up(), Vector3(dx, dy, 0.0f));
    const float lengths = std::sqrt(toSq);
    if (dy >= (1.0f - 1e-6f) * lengths) return Quaternion::Identity();
    if (dy <= (-1.0f + 1e-6f) * lengths) return Quaternion::FromToRotation(Vector3::Up(), Vector3(dx, dy, 0.0f));
    const float cz = -dx;
    const float w = lengths + dy;
    const float inv = 1.0f / std::sqrt(cz * cz + w * w);
    return {0.0f, 0.0f, cz * inv, w * inv};
}

// The rotation whose up axis has turned from `up` that fraction of the way
// toward `toTarget` (what Transform::SetUp makes of the new direction).
inline Quaternion TurnUpToward(Vector3 up, Vector3 toTarget, float toLength, float t)
{
    if (up.z == 0.0f && toTarget.z == 0.0f) return TurnUpTowardInPlane(up, toTarget, toLength, t);
    return Quaternion::FromToRotation(Vector3::Up(), SlerpDirection(up, toTarget, toLength, t));
}

} // namespace game
