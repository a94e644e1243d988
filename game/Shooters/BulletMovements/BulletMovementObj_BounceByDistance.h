#pragma once

// Keeps the bullet near the player: every frame in which it is farther than
// BounceDis from the current player it is re-aimed at the player, then turned
// by a fresh random offset of up to RandomAngleOffset degrees either way.
//     { "type": "BounceByDistance", "BounceDis": 4, "RandomAngleOffset": 30 }

#include "game/Shooters/BulletMovements/BulletMovementInstance.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"

namespace game {

class BulletMovementObj_BounceByDistance final : public BulletMovementObj {
public:
    // Units.
    float BounceDis = 0.0f;
    // Degrees.
    float RandomAngleOffset = 0.0f;

    std::shared_ptr<BulletMovementInstance> bulletMovementInstance() const override;

    template <class V>
    void Fields(V& v)
    {
        v("BounceDis", BounceDis);
        v("RandomAngleOffset", RandomAngleOffset);
    }
};

class BulletMovementObj_BounceByDistanceInstance final : public BulletMovementInstance {
public:
    explicit BulletMovementObj_BounceByDistanceInstance(const BulletMovementObj& obj);

    const BulletMovementObj_BounceByDistance* MoveObj = nullptr;

    void Update() override;
    void Bounce();
};

} // namespace game
