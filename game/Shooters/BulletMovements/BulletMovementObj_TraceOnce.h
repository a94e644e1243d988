#pragma once

// Turns the bullet once, TraceTimePoint seconds after it was made, straight at
// the enemy nearest the player (not the one nearest the bullet). With no
// enemy or no player at that moment the heading stays; the chance is spent
// either way.
//     { "type": "TraceOnce", "TraceTimePoint": 0.4 }

#include "engine/assets/FieldRules.h"
#include "game/Shooters/BulletMovements/BulletMovementInstance.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"

namespace game {

class BulletMovementObj_TraceOnce final : public BulletMovementObj {
public:
    // Seconds after the bullet was made.
    float TraceTimePoint = 0.0f;

    std::shared_ptr<BulletMovementInstance> bulletMovementInstance() const override;

    template <class V>
    void Fields(V& v)
    {
        v("TraceTimePoint", TraceTimePoint, AtLeast(0));
    }
};

class BulletMovementObjTraceOnceInstance final : public BulletMovementInstance {
public:
    explicit BulletMovementObjTraceOnceInstance(const BulletMovementObj& obj);

    const BulletMovementObj_TraceOnce* MoveObj = nullptr;
    // Frame time gathered since the bullet was made.
    float TimeCounter = 0.0f;
    // The chance has been spent.
    bool Actived = false;

    void Update() override;
    void TraceNearestEnemy();
};

} // namespace game
