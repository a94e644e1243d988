/*
 * Converts between directions, angles from up and rotations about Z, keeping no state. RotateToPos
 * builds on the rest: it measures both directions with ForwardToUpAngle, limits the difference and
 * turns the sum back into a rotation.
 */
#include "game/Utils/BulletUtils.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace game {

float BulletUtils::ForwardToUpAngle(Vector3 forward)
{
    const Vector3 up = Vector3::Up();
    const float len = std::sqrt(forward.SqrMagnitude() * up.SqrMagnitude());
    float a = 0.0f;
    // The length test avoids dividing by zero, and the clamp stops rounding from pushing the
    // cosine past 1, where acos gives NaN. For (1, 0, 0), a is 90 and the result -90.
    if (!(len < 1e-15f)) { a = std::acos(Mathf::Clamp(Vector3::Dot(up, forward) / len, -1.0f, 1.0f)) * Mathf::Rad2Deg; }
    return forward.x < 0.0f ? a : -a;
}

Quaternion BulletUtils::GetBulletRot(Vector3 forward) { return GetBulletRot(ForwardToUpAngle(forward)); }

Quaternion BulletUtils::GetBulletRot(float angle) { return Quaternion::Euler(0.0f, 0.0f, angle); }

Vector3 BulletUtils::AngleToForward(float Angle)
{
    const float rad = Angle * Mathf::Deg2Rad;
    return {std::cos(rad), std::sin(rad), 0.0f};
}

Vector3 BulletUtils::GetBulletForward(Quaternion rot) { return rot * Vector3::Up(); }

Quaternion BulletUtils::RotateToPos(Vector3 currentUp, Vector3 position, Vector3 TargetPos, float LimitAmount)
{
    const float current = ForwardToUpAngle(currentUp);
    float delta = ForwardToUpAngle(TargetPos - position) - current;
    // Takes the short way round: from 170 to -170 the raw difference is -340, which becomes 20.
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    // Lower bound first, so a negative limit behaves the same way on every caller.
    if (delta < -LimitAmount) {
        delta = -LimitAmount;
    } else if (delta > LimitAmount) {
        delta = LimitAmount;
    }
    float angle = current + delta;
    // Brings the sum back into range: 170 plus a limited turn of 15 is 185, which becomes -175.
    if (angle < -180.0f) angle += 360.0f;
    if (angle > 180.0f) angle -= 360.0f;
    return GetBulletRot(angle);
}

} // namespace game
