#pragma once

// A configured movement record: a time window of bullet time and one feature
// record of each kind. The bullet's movement controller runs every record
// whose window is open, in list order, each frame.

#include <cstdint>

#include "engine/assets/Serialize.h"
#include "game/Common.h"
#include "game/Shooters/MovementData.h"

namespace game {

// Flags naming the features a record uses. Nothing reads them (each feature's
// own Enabled decides); data writes the sum of the flags as a number.
enum class MovementEnum : int32_t {
    Speed = 2,
    Rotate = 4,
    Trace = 8,
    Scale = 16,
    Bounce = 32,
    Noise = 64,
    Color = 128,
    Surround = 256,
    FollowOwner = 512,
    ForceRotation = 1024,
    Gravity = 2048,
};

struct SimpleBulletMovement {
    enum class TimeRangeType {
        Infinity = 0, // always open
        StartEnd = 1, // open while StartTime < bullet time < EndTime
        Start = 2,    // open once bullet time > StartTime
    };
    friend ENGINE_ENUM_NAMES(TimeRangeType, Infinity, StartEnd, Start)

    TimeRangeType timeRangeType = TimeRangeType::Infinity;
    // Seconds since the controller's first frame.
    float StartTime = 0.0f;
    float EndTime = 0.0f;
    MovementEnum movementWays = static_cast<MovementEnum>(0);
    // Qualified: each member carries its type's name.
    ::game::SpeedData SpeedData;
    ::game::RotSpeedData RotSpeedData;
    ::game::TraceData TraceData;
    ScaleData scaleData;
    BounceData bounceData;
    NoiseData noiseData;
    BulletColorData colorData;
    SurroundData surroundData;
    FollowOwnerData followOwnerData;
    ForceRotationData forceRotationData;
    GravityData gravityData;

    template <class V>
    void Fields(V& v)
    {
        v("timeRangeType", timeRangeType);
        v("StartTime", StartTime);
        v("EndTime", EndTime);
        v("movementWays", movementWays);
        v("SpeedData", SpeedData);
        v("RotSpeedData", RotSpeedData);
        v("TraceData", TraceData);
        v("scaleData", scaleData);
        v("bounceData", bounceData);
        v("noiseData", noiseData);
        v("colorData", colorData);
        v("surroundData", surroundData);
        v("followOwnerData", followOwnerData);
        v("forceRotationData", forceRotationData);
        v("gravityData", gravityData);
    }
};

} // namespace game
