#pragma once

// Tilts the bullet about its own X axis by RotateAngle degrees a second,
// out of the play plane: whatever moves it along its heading then carries it
// out of that plane.
//     { "type": "RotateY", "RotateAngle": 90 }

#include "game/Shooters/BulletMovements/BulletMovementInstance.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"

namespace game {

class BulletMovementObj_RotateY final : public BulletMovementObj {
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

class BulletMovementObj_RotateYInstance final : public BulletMovementInstance {
public:
    explicit BulletMovementObj_RotateYInstance(const BulletMovementObj& obj);

    const BulletMovementObj_RotateY* MoveObj = nullptr;

    void Update() override;
};

} // namespace game
