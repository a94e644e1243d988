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
// the playfield toward a target in it: a turn about z, from the angle's sine
// and cosine, with one division, one square root and one inverse root. The
// result differs from the general path in the last bits only.
inline Quaternion TurnUpTowardInPlane(Vector3 up, Vector3 toTarget, float toLength, float t)
{
    float ax = up.x;
    float ay = up.y;
    // A bullet's up axis is a unit vector already, to rounding.
    const float upSq = ax * ax + ay * ay;
    if (!(std::fabs(upSq - 1.0f) < 1e-5f)) {
        const float upLength = std::sqrt(upSq);
        // No heading or no direction to turn to: SlerpDirection's own answers.
        if (!(upLength > 1e-5f) || !(toLength > 1e-5f)) {
            return Quaternion::FromToRotation(Vector3::Up(), SlerpDirection(up, toTarget, toLength, t));
        }
        ax /= upLength;
        ay /= upLength;
    }
    if (!(toLength > 1e-5f)) return Quaternion::FromToRotation(Vector3::Up(), SlerpDirection(up, toTarget, toLength, t));
    const float kb = 1.0f / toLength;
    const float bx = toTarget.x * kb;
    const float by = toTarget.y * kb;
    const float cosine = Mathf::Clamp(ax * bx + ay * by, -1.0f, 1.0f);
    const float angle = std::acos(cosine);
    float dx = bx;
    float dy = by;
    // SlerpDirection's 1e-4 degrees, in radians.
    if (!(angle < 1e-4f * Mathf::Deg2Rad)) {
        const float cz = ax * by - ay * bx;
        // The turn's axis is +z or -z; nearly opposite directions turn about +z.
        const float nz = cz < 0.0f && !(cz * cz < 1e-12f) ? -1.0f : 1.0f;
        const float turn = angle * t;
        const float c = std::cos(turn);
        const float s = std::sin(turn);
        dx = ax * c - nz * ay * s;
        dy = ay * c + nz * ax * s;
    }
    // Quaternion::FromToRotation(up axis, (dx, dy, 0)) for a unit (dx, dy).
    if (dy >= 1.0f - 1e-6f) return Quaternion::Identity();
    if (dy <= -1.0f + 1e-6f) return Quaternion::FromToRotation(Vector3::Up(), Vector3(dx, dy, 0.0f));
    const float w = 1.0f + dy;
    const float inv = 1.0f / std::sqrt(dx * dx + w * w);
    return {0.0f, 0.0f, -dx * inv, w * inv};
}

// The rotation whose up axis has turned from `up` that fraction of the way
// toward `toTarget` (what Transform::SetUp makes of the new direction).
inline Quaternion TurnUpToward(Vector3 up, Vector3 toTarget, float toLength, float t)
{
    if (up.z == 0.0f && toTarget.z == 0.0f) return TurnUpTowardInPlane(up, toTarget, toLength, t);
    return Quaternion::FromToRotation(Vector3::Up(), SlerpDirection(up, toTarget, toLength, t));
}

} // namespace game
