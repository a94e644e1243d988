#pragma once

// Steers the bullet toward the enemy that was nearest the player's weapon
// holder when the bullet was made (or that enemy's last place once it is
// gone; the world origin with no enemy then), turning at most `angle` degrees
// a second, a rate that starts at MaxAngle and grows by TraceAccelerate every
// second. Once within DeActivateDistance of that place it keeps its heading
// for good.
//     { "type": "TracePosition", "MaxAngle": 90, "TraceAccelerate": 180, "DeActivateDistance": 0.5 }

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Shooters/BulletMovements/BulletMovementInstance.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"

namespace game {

class BulletMovementObjTracePosition final : public BulletMovementObj {
public:
    // Starting turn rate, degrees per second.
    float MaxAngle = 0.0f;
    // Units.
    float DeActivateDistance = 0.0f;
    // Degrees per second added to the turn rate every second.
    float TraceAccelerate = 0.0f;

    std::shared_ptr<BulletMovementInstance> bulletMovementInstance() const override;

    template <class V>
    void Fields(V& v)
    {
        v("MaxAngle", MaxAngle);
        v("DeActivateDistance", DeActivateDistance);
        v("TraceAccelerate", TraceAccelerate);
    }
};

class BulletMovementObjTraceInstance final : public BulletMovementInstance {
public:
    explicit BulletMovementObjTraceInstance(const BulletMovementObj& obj);

    const BulletMovementObjTracePosition* MoveObj = nullptr;
    Ref<Transform> targetTrans;
    // The target's last known place; the world origin until one is seen.
    Vector3 RecordedPosition;
    bool Active = true;
    // The current turn rate, degrees per second.
    float angle = 0.0f;

    void Init() override;
    void Update() override;
};

} // namespace game
