#pragma once

// Throws the bullet along world Y: it starts with StartYSpeed and loses
// Gravity units per second every second, whatever its heading.
//     { "type": "Gravity", "StartYSpeed": 6, "Gravity": 9 }

#include "game/Shooters/BulletMovements/BulletMovementInstance.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"

namespace game {

class BulletMovementObj_Gravity final : public BulletMovementObj {
public:
    // Units per second along world Y at the start.
    float StartYSpeed = 0.0f;
    // Units per second squared; positive pulls toward -Y.
    float Gravity = 0.0f;

    std::shared_ptr<BulletMovementInstance> bulletMovementInstance() const override;

    template <class V>
    void Fields(V& v)
    {
        v("StartYSpeed", StartYSpeed);
        v("Gravity", Gravity);
    }
};

class BulletMovementObj_GravityInstance final : public BulletMovementInstance {
public:
    explicit BulletMovementObj_GravityInstance(const BulletMovementObj& obj);

    const BulletMovementObj_Gravity* MoveObj = nullptr;
    float YSpeed = 0.0f;

    void Init() override;
    void Update() override;
};

} // namespace game
