#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {
namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
// Below this cos(x) the x angle is treated as exactly +-90 (gimbal lock).
constexpr double kGimbalCos = 1e-6;

// Wraps degrees into [0, 360), folding the 360 that rounding can produce back to 0.
float Wrap360(double deg)
{
    double r = std::fmod(deg, 360.0);
    if (r < 0.0) r += 360.0;
    float f = static_cast<float>(r);
    if (f >= 360.0f) f = 0.0f;
    return f;
}

// Quaternion of the rotation whose matrix has the given columns (an orthonormal basis).
Quaternion FromBasis(Vector3 c0, Vector3 c1, Vector3 c2)
{
    const double m00 = c0.x, m10 = c0.y, m20 = c0.z;
    const double m01 = c1.x, m11 = c1.y, m21 = c1.z;
    const double m02 = c2.x, m12 = c2.y, m22 = c2.z;
    const double trace = m00 + m11 + m22;
    double qx = 0.0, qy = 0.0, qz = 0.0, qw = 1.0;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)}
        .Normalized();
}

} // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg)
{
    const double hx = xDeg * kDeg2Rad * 0.5, hy = yDeg * kDeg2Rad * 0.5, hz = zDeg * kDeg2Rad * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz expanded.
    const double qw = cy * cx * cz + sy * sx * sz;
    const double qx = cy * sx * cz + sy * cx * sz;
    const double qy = sy * cx * cz - cy * sx * sz;
    const double qz = cy * cx * sz - sy * sx * cz;
    return {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)};
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis)
{
    const double len = std::sqrt(static_cast<double>(axis.x) * axis.x + static_cast<double>(axis.y) * axis.y
        + static_cast<double>(axis.z) * axis.z);
    if (len < 1e-12) return Identity();
    const double h = deg * kDeg2Rad * 0.5;
    const double s = std::sin(h) / len;
    return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
        static_cast<float>(std::cos(h))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    const Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    const Vector3 side = Vector3::Cross(up, f);
    if (side.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), f);
    const Vector3 r = side.Normalized();
    const Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

namespace {

// FromToRotation through unit vectors: for lengths the direct form below
// cannot square safely, and for opposite directions.
Quaternion FromToRotationOfUnits(Vector3 from, Vector3 to)
{
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Quaternion::Identity();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Quaternion::Identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis at right angles to `from`.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return Quaternion::AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Quaternion {c.x, c.y, c.z, 1.0f + d}.Normalized();
}

} // namespace

// Bullets turn with this every frame. The half-way quaternion (from x to,
// |from||to| + from.to) is the same rotation as the one built from unit
// vectors, with one square root and one division instead of three of each:
// as accurate, and about twice as fast.
Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to)
{
    const float fromSq = from.SqrMagnitude();
    const float toSq = to.SqrMagnitude();
    // Also false for NaN. Below the lower bound Normalized gives zero; above
    // the upper one the products below could overflow.
    const bool plain = fromSq > 1e-10f && fromSq < 1e18f && toSq > 1e-10f && toSq < 1e18f;
    if (!plain) return FromToRotationOfUnits(from, to);
    const float lengths = std::sqrt(fromSq * toSq);
    const float d = Vector3::Dot(from, to);
    if (d >= (1.0f - 1e-6f) * lengths) return Identity();
    if (d <= (-1.0f + 1e-6f) * lengths) return FromToRotationOfUnits(from, to);
    const Vector3 c = Vector3::Cross(from, to);
    const float w = lengths + d;
    const float inv = 1.0f / std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z + w * w);
    return {c.x * inv, c.y * inv, c.z * inv, w * inv};
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    double cosTheta = Dot(a, b);
    if (cosTheta < 0.0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    double wa = 1.0 - t, wb = t;
    if (cosTheta < 0.9995) {
        const double theta = std::acos(cosTheta);
        const double s = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion {static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
        static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w)}
        .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t)
{
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDeg)
{
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDeg / angle));
}

Quaternion Quaternion::Inverse(Quaternion q)
{
    const float n = Dot(q, q);
    if (n < 1e-20f) return Identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // From the relative rotation conj(a) * b, via atan2: acos of a dot product near 1 would lose
    // most of its digits for small angles.
    const Quaternion na = a.Normalized();
    const Quaternion nb = b.Normalized();
    const double ax = na.x, ay = na.y, az = na.z, aw = na.w;
    const double bx = nb.x, by = nb.y, bz = nb.z, bw = nb.w;
    const double rx = aw * bx - ax * bw - ay * bz + az * by;
    const double ry = aw * by + ax * bz - ay * bw - az * bx;
    const double rz = aw * bz - ax * by + ay * bx - az * bw;
    const double rw = aw * bw + ax * bx + ay * by + az * bz;
    const double s = std::sqrt(rx * rx + ry * ry + rz * rz);
    return static_cast<float>(2.0 * std::atan2(s, std::fabs(rw)) * kRad2Deg);
}

Quaternion Quaternion::Normalized() const
{
    const double n = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z
        + static_cast<double>(w) * w);
    if (n < 1e-12) return Identity();
    // One division instead of four: in double the product is within a unit of
    // the quotient's last digit, far below what the float result keeps.
    const double inv = 1.0 / n;
    return {static_cast<float>(x * inv), static_cast<float>(y * inv), static_cast<float>(z * inv),
        static_cast<float>(w * inv)};
}

Vector3 Quaternion::EulerAngles() const
{
    // Normalised in double: rounding a unit quaternion back to float would skew the matrix
    // enough to spoil y and z close to gimbal lock.
    const double n = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z
        + static_cast<double>(w) * w);
    if (n < 1e-12) return Vector3::Zero();
    const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    // Entries of the rotation matrix R = Ry * Rx * Rz that the angles are read from.
    const double m12 = 2.0 * (qy * qz - qw * qx); // -sin(x)
    const double m02 = 2.0 * (qx * qz + qw * qy); // sin(y) cos(x)
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy); // cos(y) cos(x)
    const double m10 = 2.0 * (qx * qy + qw * qz); // cos(x) sin(z)
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz); // cos(x) cos(z)
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double sx = -m12;
    const double cx = std::hypot(m10, m11); // |cos(x)|, well conditioned near +-90 unlike asin
    double ex = std::atan2(sx, cx) * kRad2Deg;
    double ey = 0.0;
    double ez = 0.0;
    if (cx < kGimbalCos) {
        // x is +-90: only y - z (or y + z) is defined, so the whole turn goes into y.
        ex = sx > 0.0 ? 90.0 : -90.0;
        ey = std::atan2(-m20, m00) * kRad2Deg;
    } else {
        ey = std::atan2(m02, m22) * kRad2Deg;
        ez = std::atan2(m10, m11) * kRad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

} // namespace engine
