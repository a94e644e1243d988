#pragma once

// Re-aims the bullet at the enemy nearest it every `interval` seconds, but
// only when that enemy lies strictly within MaxTraceAngle degrees of the
// heading. Makes MaxTraceCount + 1 attempts; each one counts, turned or not.
//     { "type": "IntervalTrace", "interval": 0.25, "MaxTraceCount": 4, "MaxTraceAngle": 60 }

#include "engine/assets/FieldRules.h"
#include "game/Shooters/BulletMovements/BulletMovementInstance.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"

namespace game {

class BulletMovementObj_IntervalTrace final : public BulletMovementObj {
public:
    // Seconds between attempts; must be given and above 0.
    float interval = 0.0f;
    int MaxTraceCount = 0;
    // Degrees either side of the heading.
    float MaxTraceAngle = 60.0f;

    std::shared_ptr<BulletMovementInstance> bulletMovementInstance() const override;

    template <class V>
    void Fields(V& v)
    {
        v("interval", interval, Required, Above(0));
        v("MaxTraceCount", MaxTraceCount, AtLeast(0));
        v("MaxTraceAngle", MaxTraceAngle);
    }
};

class BulletMovementObjIntervalTraceInstance final : public BulletMovementInstance {
public:
    explicit BulletMovementObjIntervalTraceInstance(const BulletMovementObj& obj);

    const BulletMovementObj_IntervalTrace* MoveObj = nullptr;
    // Frame time gathered since the last attempt.
    float TimeCounter = 0.0f;
    // Attempts made.
    int TraceCount = 0;

    void Update() override;
    // One attempt: turns only toward a target inside the cone.
    void TraceNearestEnemy();
};

} // namespace game
