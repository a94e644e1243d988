#pragma once

// The turn a tracing bullet makes each frame, shared by the movement
// controller's own step and the bullet motion system's batch so that both
// give the same bullet the same heading.

#include <emmintrin.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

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

// Whether a bullet of that rotation turns toward that target about the
// playfield's normal alone: TurnAboutPlayfieldNormal's case, which the
// batches turn in lanes.
inline bool TurnsAboutPlayfieldNormal(Quaternion rotation, Vector3 toTarget)
{
    return toTarget.z == 0.0f && rotation.x == 0.0f && rotation.y == 0.0f;
}

// The rotation whose up axis has turned from `up` that fraction of the way
// toward `toTarget` (what Transform::SetUp makes of the new direction), for a
// bullet whose rotation is `rotation` and up axis `up`.
inline Quaternion TurnUpToward(Quaternion rotation, Vector3 up, Vector3 toTarget, float toLength, float t)
{
    if (TurnsAboutPlayfieldNormal(rotation, toTarget) && toLength > 1e-5f && toLength < 1e9f) {
        return TurnAboutPlayfieldNormal(rotation, up, toTarget, toLength, t);
    }
    if (up.z == 0.0f && toTarget.z == 0.0f) return TurnUpTowardInPlane(up, toTarget, toLength, t);
    return Quaternion::FromToRotation(Vector3::Up(), SlerpDirection(up, toTarget, toLength, t));
}

// A tracing bullet's turn for one frame, made on `rotation` (whose up axis is
// `up`): toward the target `toTarget` away, by `rate` (the frame's time by the
// trace speed) over its distance. A bullet sitting on its target keeps its
// heading: false, and `rotation` is left as it was.
inline bool TraceTurn(Quaternion& rotation, Vector3 up, Vector3 toTarget, float rate)
{
    const float distance = toTarget.Magnitude();
    if (!(distance > 1e-6f)) return false;
    rotation = TurnUpToward(rotation, up, toTarget, distance, Mathf::Clamp01(rate / distance));
    return true;
}

// TraceTurns of a batch of bullets turned about the playfield's normal alone
// (rotations (0, 0, z, w)) toward targets in the playfield, a lane each.
struct PlanarTraceLanes {
    static constexpr std::size_t kSize = 8;
    // The rotation's z and w: in, and out where turned.
    alignas(16) float z[kSize];
    alignas(16) float w[kSize];
    // Its up axis, the way to the target and the rate, as TraceTurn takes them.
    alignas(16) float upX[kSize];
    alignas(16) float upY[kSize];
    alignas(16) float toX[kSize];
    alignas(16) float toY[kSize];
    alignas(16) float rate[kSize];
};

// A bit per lane.
struct PlanarTraceResult {
    // The lane's z and w are its new rotation's (whose x and y are +0).
    uint32_t turned = 0;
    // TraceTurn takes another path for it (a target nearly on the bullet or
    // very far off it, a turn beyond a quarter): turn it with TraceTurn.
    uint32_t others = 0;
};

// TraceTurn of lanes [0, count), four at a time, in the same arithmetic as
// TurnAboutPlayfieldNormal (lanes in neither set keep their rotation).
inline PlanarTraceResult TurnPlanarTraces(PlanarTraceLanes& lanes, std::size_t count)
{
    using namespace FastTrig::Lanes;
    PlanarTraceResult result;
    if (count == 0) return result;
    // Lanes past the last are computed and ignored; a copy of it keeps them ordinary numbers.
    for (std::size_t k = count; k % 4 != 0; ++k) {
        lanes.z[k] = lanes.z[count - 1];
        lanes.w[k] = lanes.w[count - 1];
        lanes.upX[k] = lanes.upX[count - 1];
        lanes.upY[k] = lanes.upY[count - 1];
        lanes.toX[k] = lanes.toX[count - 1];
        lanes.toY[k] = lanes.toY[count - 1];
        lanes.rate[k] = lanes.rate[count - 1];
    }
    for (std::size_t k = 0; k < count; k += 4) {
        const __m128 ux = _mm_load_ps(lanes.upX + k);
        const __m128 uy = _mm_load_ps(lanes.upY + k);
        const __m128 tx = _mm_load_ps(lanes.toX + k);
        const __m128 ty = _mm_load_ps(lanes.toY + k);
        const __m128 rz = _mm_load_ps(lanes.z + k);
        const __m128 rw = _mm_load_ps(lanes.w + k);
        // TraceTurn: the distance (z is 0), and the fraction of the turn.
        const __m128 distance = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(tx, tx), _mm_mul_ps(ty, ty)));
        const __m128 away = _mm_cmpgt_ps(distance, Set(1e-6f));
        __m128 t = _mm_div_ps(_mm_load_ps(lanes.rate + k), distance);
        t = Select(_mm_cmplt_ps(t, _mm_setzero_ps()), _mm_setzero_ps(), Select(_mm_cmpgt_ps(t, Set(1.0f)), Set(1.0f), t));
        // TurnUpToward's choice of this path.
        const __m128 inRange = _mm_and_ps(_mm_cmpgt_ps(distance, Set(1e-5f)), _mm_cmplt_ps(distance, Set(1e9f)));
        // SignedTurnAngle.
        const __m128 upSq = _mm_add_ps(_mm_mul_ps(ux, ux), _mm_mul_ps(uy, uy));
        const __m128 toSq = _mm_mul_ps(distance, distance);
        const __m128 cross = _mm_sub_ps(_mm_mul_ps(ux, ty), _mm_mul_ps(uy, tx));
        const __m128 dot = _mm_add_ps(_mm_mul_ps(ux, tx), _mm_mul_ps(uy, ty));
        __m128 angle = FastTrig::Atan2Lanes(cross, dot);
        const __m128 opposite =
            _mm_and_ps(_mm_cmplt_ps(dot, _mm_setzero_ps()),
                       _mm_cmplt_ps(_mm_mul_ps(cross, cross), _mm_mul_ps(_mm_mul_ps(Set(1e-12f), upSq), toSq)));
        angle = Select(opposite, Abs(angle), angle);
        // TurnAboutPlayfieldNormal.
        const __m128 still = _mm_cmplt_ps(Abs(angle), Set(1e-4f * Mathf::Deg2Rad));
        const __m128 half = _mm_mul_ps(_mm_mul_ps(Set(0.5f), angle), t);
        const __m128 quarter = _mm_cmple_ps(Abs(half), Set(FastTrig::kHalfPi));
        __m128 s;
        __m128 c;
        FastTrig::SinCosQuarterLanes(half, s, c);
        __m128 z = _mm_add_ps(_mm_mul_ps(rz, c), _mm_mul_ps(rw, s));
        __m128 w = _mm_sub_ps(_mm_mul_ps(rw, c), _mm_mul_ps(rz, s));
        const __m128 norm = _mm_sub_ps(Set(1.5f), _mm_mul_ps(Set(0.5f), _mm_add_ps(_mm_mul_ps(z, z), _mm_mul_ps(w, w))));
        z = _mm_mul_ps(z, norm);
        w = _mm_mul_ps(w, norm);
        const __m128 flip = _mm_and_ps(_mm_cmplt_ps(w, _mm_setzero_ps()), SignBits());
        z = _mm_xor_ps(z, flip);
        w = _mm_xor_ps(w, flip);

        const __m128 path = _mm_and_ps(away, inRange);
        const __m128 turned = _mm_andnot_ps(still, _mm_and_ps(path, quarter));
        const __m128 others = _mm_or_ps(_mm_andnot_ps(inRange, away), _mm_andnot_ps(still, _mm_andnot_ps(quarter, path)));
        _mm_store_ps(lanes.z + k, Select(turned, z, rz));
        _mm_store_ps(lanes.w + k, Select(turned, w, rw));
        const uint32_t keep = count - k >= 4 ? 0xFu : (1u << (count - k)) - 1u;
        result.turned |= (static_cast<uint32_t>(_mm_movemask_ps(turned)) & keep) << k;
        result.others |= (static_cast<uint32_t>(_mm_movemask_ps(others)) & keep) << k;
    }
    return result;
}

} // namespace game
