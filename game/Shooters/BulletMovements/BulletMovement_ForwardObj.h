#pragma once

// Flies the bullet along its heading at Speed, folded through the firing
// shooter's bullet-speed chain anew every frame (so a modifier added in
// flight counts from the next frame). Without a shooter it does not move.
//     { "type": "Forward", "Speed": 6 }

#include "engine/assets/FieldRules.h"
#include "engine/math/Vector3.h"
#include "game/Shooters/BulletMovements/BulletMovementInstance.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"

namespace game {

class BulletMovement_ForwardObj final : public BulletMovementObj {
public:
    // Units per second.
    float Speed = 0.0f;

    std::shared_ptr<BulletMovementInstance> bulletMovementInstance() const override;

    template <class V>
    void Fields(V& v)
    {
        v("Speed", Speed);
    }
};

class BulletMovement_ForwardObjInstance final : public BulletMovementInstance {
public:
    explicit BulletMovement_ForwardObjInstance(const BulletMovementObj& obj);

    const BulletMovement_ForwardObj* ForwardObj = nullptr;
    // The heading used in the last step.
    Vector3 forward;

    void Update() override;
};

} // namespace game
