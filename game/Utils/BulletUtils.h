#pragma once

#include <concepts>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"

namespace game {

// Anything with a world up axis and a position, such as engine::Transform.
template <class T>
concept PlacedObject = requires(const T& t) {
    { t.Up() } -> std::convertible_to<Vector3>;
    { t.Position() } -> std::convertible_to<Vector3>;
};

// The one place that turns directions into bullet rotations and back. A bullet flies along
// its local up axis and is aimed by turning it about Z; a positive angle turns up toward -x.
class BulletUtils {
public:
    // Angle in degrees from up to `forward`, in [-180, 180]: positive toward -x, negative
    // toward +x (and for x == 0, so straight down is -180). The z part counts, so this is the
    // angle in space, not that of the XY shadow. Zero vector: 0.
    static float ForwardToUpAngle(Vector3 forward);
    // Rotation about Z only, by the up-angle of `forward`.
    static Quaternion GetBulletRot(Vector3 forward);
    // Rotation about Z by `angle` degrees.
    static Quaternion GetBulletRot(float angle);
    // (cos, sin, 0) of `Angle` degrees: measured from +x, 90 is up.
    static Vector3 AngleToForward(float Angle);
    // The direction a bullet with rotation `rot` travels.
    static Vector3 GetBulletForward(Quaternion rot);
    // The rotation of `trans` turned toward `TargetPos` by at most `LimitAmount` degrees about Z,
    // the short way round (never more than 180). `trans` is left unchanged; the caller applies it.
    template <PlacedObject TransformT>
    static Quaternion RotateToPos(const TransformT& trans, Vector3 TargetPos, float LimitAmount)
    {
        return RotateToPos(trans.Up(), trans.Position(), TargetPos, LimitAmount);
    }
    // The same from an up axis and a position, for callers without a transform.
    static Quaternion RotateToPos(Vector3 currentUp, Vector3 position, Vector3 TargetPos, float LimitAmount);
};

} // namespace game
