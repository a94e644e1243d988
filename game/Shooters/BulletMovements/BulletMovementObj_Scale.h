#pragma once

// Sizes the bullet over time: from its first step on, its local scale is the
// world scale it had when made times Curve at (time since made / Duration)
// times MaxScale. Duration must be given and above 0.
//     { "type": "Scale", "Duration": 1, "MaxScale": 3,
//       "Curve": [ { "time": 0, "value": 0.3 }, { "time": 1, "value": 1 } ] }

#include "engine/assets/FieldRules.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector3.h"
#include "game/Shooters/BulletMovements/BulletMovementInstance.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"

namespace game {

class BulletMovementObj_Scale final : public BulletMovementObj {
public:
    // The seconds that map to curve time 1.
    float Duration = 0.0f;
    // Scale factor over normalised time.
    engine::Curve Curve;
    float MaxScale = 0.0f;

    std::shared_ptr<BulletMovementInstance> bulletMovementInstance() const override;

    template <class V>
    void Fields(V& v)
    {
        v("Duration", Duration, Required, Above(0));
        v("Curve", Curve);
        v("MaxScale", MaxScale);
    }
};

class BulletMovementObj_ScaleInstance final : public BulletMovementInstance {
public:
    explicit BulletMovementObj_ScaleInstance(const BulletMovementObj& obj);

    const BulletMovementObj_Scale* MoveObj = nullptr;
    // The bullet's world scale at Init.
    Vector3 StartScale;
    // Its own start time (the base's is set too).
    float StartTime = 0.0f;

    void Init() override;
    void Update() override;
};

} // namespace game
