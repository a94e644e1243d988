#pragma once

// Spins the bullet about its own Z axis by RotateAngle degrees a second; a
// positive angle turns the heading from +Y toward -X.
//     { "type": "Rotate", "RotateAngle": 90 }

#include "game/Shooters/BulletMovements/BulletMovementInstance.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"

namespace game {

class BulletMovementObj_Rotate final : public BulletMovementObj {
public:
    // Degrees per second.
    float RotateAngle = 0.0f;

    std::shared_ptr<BulletMovementInstance> bulletMovementInstance() const override;

    template <class V>
    void Fields(V& v)
    {
        v("RotateAngle", RotateAngle);
    }
};

class BulletMovementObj_RotateInstance final : public BulletMovementInstance {
public:
    explicit BulletMovementObj_RotateInstance(const BulletMovementObj& obj);

    const BulletMovementObj_Rotate* MoveObj = nullptr;

    void Update() override;
};

} // namespace game
