#pragma once

// Flies the bullet to the player: after Delay seconds it chases the player's
// current place in a straight line at Speed; once nearer than
// DeActivateDistance it reports the arrival (the bullet's first IReachTarget)
// and from the next frame on rides on the player. It never turns the bullet.
//     { "type": "TracePlayerPos", "Speed": 6, "Delay": 0.5, "DeActivateDistance": 0.3 }

#include "engine/assets/FieldRules.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Shooters/BulletMovements/BulletMovementInstance.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"

namespace game {

class BulletMovementObjTracePlayerPos final : public BulletMovementObj {
public:
    // Units per second.
    float Speed = 0.0f;
    // Seconds before the chase starts.
    float Delay = 0.0f;
    // Units.
    float DeActivateDistance = 0.0f;

    std::shared_ptr<BulletMovementInstance> bulletMovementInstance() const override;

    template <class V>
    void Fields(V& v)
    {
        v("Speed", Speed);
        v("Delay", Delay, AtLeast(0));
        v("DeActivateDistance", DeActivateDistance);
    }
};

class BulletMovementObjTracePlayerPosInstance final : public BulletMovementInstance {
public:
    // Takes the current player as its target (none without one).
    explicit BulletMovementObjTracePlayerPosInstance(const BulletMovementObj& obj);

    const BulletMovementObjTracePlayerPos* MoveObj = nullptr;
    Ref<Transform> targetTrans;
    // The player's last known place; the world origin until one is seen.
    Vector3 RecordedPosition;
    // Chasing; false once arrived.
    bool Active = true;

    void Init() override;
    void Update() override;
};

} // namespace game
