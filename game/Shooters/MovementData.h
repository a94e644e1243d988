#pragma once

// The feature records of a configured movement record. Each one is switched
// on by its own Enabled; the controller reads the values of the features that
// are on. All of them are designer data and never written at run time.

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/Serialize.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "game/Common.h"

namespace game {

struct MovementData {
    bool Enabled = false;

    template <class V>
    void Fields(V& v)
    {
        v("Enabled", Enabled);
    }
};

struct SpeedData : MovementData {
    // Units per second along the heading, before the shooter's speed chain.
    float Speed = 0.0f;
    // Speed factor over the record's progress; read by StartEnd records only.
    Curve curve;

    template <class V>
    void Fields(V& v)
    {
        MovementData::Fields(v);
        v("Speed", Speed, Ranges::Speed);
        v("curve", curve);
    }
};

struct RotSpeedData : MovementData {
    // Degrees per second about Z (per beam step on a laser).
    float RotSpeed = 0.0f;

    template <class V>
    void Fields(V& v)
    {
        MovementData::Fields(v);
        v("RotSpeed", RotSpeed);
    }
};

struct TraceData : MovementData {
    // The beam's turn limit.
    float TraceRotSpeed = 0.0f;
    // How fast a bullet turns toward its target.
    float TraceSlerpSpeed = 0.0f;

    template <class V>
    void Fields(V& v)
    {
        MovementData::Fields(v);
        v("TraceRotSpeed", TraceRotSpeed);
        v("TraceSlerpSpeed", TraceSlerpSpeed);
    }
};

struct ScaleData : MovementData {
    // Uniform scale = ScaleMultiplier x ScaleCurve at the progress.
    float ScaleMultiplier = 1.0f;
    Curve ScaleCurve;

    template <class V>
    void Fields(V& v)
    {
        MovementData::Fields(v);
        v("ScaleMultiplier", ScaleMultiplier);
        v("ScaleCurve", ScaleCurve);
    }
};

// Enabled alone switches the screen-edge bounce on; the two values are kept
// for the designers but nothing reads them.
struct BounceData : MovementData {
    bool ScreenBounce = false;
    int BounceTime = 0;

    template <class V>
    void Fields(V& v)
    {
        MovementData::Fields(v);
        v("ScreenBounce", ScreenBounce);
        v("BounceTime", BounceTime);
    }
};

struct NoiseData : MovementData {
    float NoiseStrength = 1.0f;
    float Noise1Scale = 1.0f;
    float Noise2Scale = 0.5f;

    template <class V>
    void Fields(V& v)
    {
        MovementData::Fields(v);
        v("NoiseStrength", NoiseStrength);
        v("Noise1Scale", Noise1Scale);
        v("Noise2Scale", Noise2Scale);
    }
};

// Colour blend over the record's progress.
struct BulletColorData : MovementData {
    Color StartColor = Color::White();
    Color EndColor = Color::White();

    template <class V>
    void Fields(V& v)
    {
        MovementData::Fields(v);
        v("StartColor", StartColor);
        v("EndColor", EndColor);
    }
};

// Circling the shooter's owner.
struct SurroundData : MovementData {
    float Distance = 0.0f;      // radius in units
    float SurroundSpeed = 0.0f; // degrees per second

    template <class V>
    void Fields(V& v)
    {
        MovementData::Fields(v);
        v("Distance", Distance);
        v("SurroundSpeed", SurroundSpeed);
    }
};

// Keeps the bullet at its owner.
struct FollowOwnerData : MovementData {};

struct GravityData : MovementData {
    // Units per second squared toward world -Y.
    float Gravity = 0.0f;

    template <class V>
    void Fields(V& v)
    {
        MovementData::Fields(v);
        v("Gravity", Gravity);
    }
};

enum class BulletDirectionEnum {
    LookAtTarget = 0,   // up axis toward the target position
    PlayerToTarget = 1, // up axis along player -> target
};
ENGINE_ENUM_NAMES(BulletDirectionEnum, LookAtTarget, PlayerToTarget)

// Facing forced every frame.
struct ForceRotationData : MovementData {
    BulletDirectionEnum DirectionType = BulletDirectionEnum::LookAtTarget;

    template <class V>
    void Fields(V& v)
    {
        MovementData::Fields(v);
        v("DirectionType", DirectionType);
    }
};

} // namespace game
