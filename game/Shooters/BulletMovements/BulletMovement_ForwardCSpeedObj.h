#pragma once

// Flies the bullet along its heading at Speed times a curve over time: the
// curve's time 1 falls Time seconds after the bullet was made. The shooter's
// speed chain does not apply.
//     { "type": "ForwardCSpeed", "Speed": 8, "Time": 1.5,
//       "curve": [ { "time": 0, "value": 1 }, { "time": 1, "value": 0.2 } ] }
// Time must be given and above 0.

#include "engine/assets/FieldRules.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector3.h"
#include "game/Shooters/BulletMovements/BulletMovementInstance.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"

namespace game {

class BulletMovement_ForwardCSpeedObj final : public BulletMovementObj {
public:
    // Units per second.
    float Speed = 0.0f;
    // The seconds that map to curve time 1.
    float Time = 0.0f;
    // Speed factor over normalised time.
    Curve curve;

    std::shared_ptr<BulletMovementInstance> bulletMovementInstance() const override;

    template <class V>
    void Fields(V& v)
    {
        v("Speed", Speed);
        v("Time", Time, Required, Above(0));
        v("curve", curve);
    }
};

class BulletMovement_ForwardCSpeedObjInstance final : public BulletMovementInstance {
public:
    explicit BulletMovement_ForwardCSpeedObjInstance(const BulletMovementObj& obj);

    const BulletMovement_ForwardCSpeedObj* ForwardCSpeedObj = nullptr;
    // The heading used in the last step.
    Vector3 forward;
    // Its own start time (the base's is set too).
    float StartTime = 0.0f;

    // The asset's Speed.
    float Speed() const;
    // The curve at (game clock - own StartTime) / Time.
    float CurrentSpeedMul() const;

    void Init() override;
    void Update() override;
};

} // namespace game
