#pragma once

// The turn a tracing bullet makes each frame, shared by the movement
// controller's own step and the bullet motion system's batch so that both
// give the same bullet the same heading.

#include <cmath>

#include "engine/math/FastTrig.h"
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

// The signed angle in radians (counter-clockwise positive) from `up` to
// `toTarget`, both in the playfield and of squared lengths `upSq` and `toSq`:
// one arc tangent of their cross and dot products, which needs neither to be
// of unit length and is exact where the arc cosine of a dot product is not
// (near no turn and near a half turn). Nearly opposite directions turn about
// +z, whichever side the rounding put the target on.
inline float SignedTurnAngle(Vector3 up, Vector3 toTarget, float upSq, float toSq)
{
    const float cross = up.x * toTarget.y - up.y * toTarget.x;
    const float dot = up.x * toTarget.x + up.y * toTarget.y;
    const float angle = FastTrig::Atan2(cross, dot);
    return dot < 0.0f && cross * cross < 1e-12f * upSq * toSq ? std::fabs(angle) : angle;
}

// SlerpDirection, then the rotation that Quaternion::FromToRotation makes
// from the up axis to it, for the common case of a bullet that heads within
// the playfield toward a target in it. Every tracing bullet takes this each
// frame, so it is built for speed: the heading is turned by its fraction of
// the signed angle to the target (SignedTurnAngle). The rotation is the half-way
// quaternion of Quaternion::FromToRotation with the zero x, y and z parts left out.
inline Quaternion TurnUpTowardInPlane(Vector3 up, Vector3 toTarget, float toLength, float t)
{
    const float upSq = up.x * up.x + up.y * up.y;
    // Headings and targets too short to have a direction take the general path.
    if (!(upSq > 1e-10f && upSq < 1e18f) || !(toLength > 1e-5f && toLength < 1e9f)) {
        return Quaternion::FromToRotation(Vector3::Up(), SlerpDirection(up, toTarget, toLength, t));
    }
    const float angle = SignedTurnAngle(up, toTarget, upSq, toLength * toLength);
    float dx = toTarget.x;
    float dy = toTarget.y;
    if (!(std::fabs(angle) < 1e-4f * Mathf::Deg2Rad)) {
        const float turn = angle * t;
        const float c = std::cos(turn);
        const float s = std::sin(turn);
        dx = up.x * c - up.y * s;
        dy = up.x * s + up.y * c;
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

// The common case of all: a bullet turned about the playfield's normal alone
// (a rotation (0, 0, z, w), whose up axis `up` it is) toward a target in the
// playfield. Its new rotation is the old one turned about z by the fraction
// of the signed angle: a product of two turns about z, so no normalising
// square root, and the angle and the turn by inline arithmetic (FastTrig).
// One Newton step keeps it of unit length, and it comes out with w >= 0 like
// the rotations Quaternion::FromToRotation makes.
inline Quaternion TurnAboutPlayfieldNormal(Quaternion rotation, Vector3 up, Vector3 toTarget, float toLength, float t)
{
    const float angle = SignedTurnAngle(up, toTarget, up.x * up.x + up.y * up.y, toLength * toLength);
    // Already heading at the target.
    if (std::fabs(angle) < 1e-4f * Mathf::Deg2Rad) return rotation;
    // At most a quarter turn for a fraction within [0, 1].
    const float half = 0.5f * angle * t;
    float s = 0.0f;
    float c = 1.0f;
    if (std::fabs(half) <= FastTrig::kHalfPi) {
        FastTrig::SinCosQuarter(half, s, c);
    } else {
        s = std::sin(half);
        c = std::cos(half);
    }
    float z = rotation.z * c + rotation.w * s;
    float w = rotation.w * c - rotation.z * s;
    const float k = 1.5f - 0.5f * (z * z + w * w);
    z *= k;
    w *= k;
    if (w < 0.0f) {
        z = -z;
        w = -w;
    }
    return {0.0f, 0.0f, z, w};
}

// The rotation whose up axis has turned from `up` that fraction of the way
// toward `toTarget` (what Transform::SetUp makes of the new direction), for a
// bullet whose rotation is `rotation` and up axis `up`.
inline Quaternion TurnUpToward(Quaternion rotation, Vector3 up, Vector3 toTarget, float toLength, float t)
{
    if (toTarget.z == 0.0f && rotation.x == 0.0f && rotation.y == 0.0f && toLength > 1e-5f && toLength < 1e9f) {
        return TurnAboutPlayfieldNormal(rotation, up, toTarget, toLength, t);
    }
    if (up.z == 0.0f && toTarget.z == 0.0f) return TurnUpTowardInPlane(up, toTarget, toLength, t);
    return Quaternion::FromToRotation(Vector3::Up(), SlerpDirection(up, toTarget, toLength, t));
}

} // namespace game
