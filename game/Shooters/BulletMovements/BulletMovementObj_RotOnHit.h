#pragma once

// Turns the bullet about its own Z axis by a random whole number of degrees
// (0 to 359) at every hit its damage carrier deals; between hits it does nothing.
//     { "type": "RotOnHit" }

#include "game/Shooters/BulletMovements/BulletMovementInstance.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"

namespace game {

class BulletMovementObj_RotOnHit final : public BulletMovementObj {
public:
    std::shared_ptr<BulletMovementInstance> bulletMovementInstance() const override;

    template <class V>
    void Fields(V& v)
    {
    }
};

class BulletMovementObj_RotOnHitInstance final : public BulletMovementInstance {
public:
    explicit BulletMovementObj_RotOnHitInstance(const BulletMovementObj& obj);

    const BulletMovementObj_RotOnHit* MoveObj = nullptr;

    void Update() override;
    void OnHitEnemy() override;
};

} // namespace game
