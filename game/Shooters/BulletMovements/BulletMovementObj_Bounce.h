#pragma once

// Bounces the bullet off the screen's edges: when it is outside the screen
// (the size taken at Init) heading out through an edge, its heading is
// mirrored at that edge (the top or bottom edge beyond a corner) and the
// bounce is counted on the bullet's first counter condition when that counts
// bounces. Without a main camera it skips its check that frame.
//     { "type": "Bounce" }

#include "engine/math/Vector3.h"
#include "game/Shooters/BulletMovements/BulletMovementInstance.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"

namespace game {

class BulletMovementObj_Bounce final : public BulletMovementObj {
public:
    std::shared_ptr<BulletMovementInstance> bulletMovementInstance() const override;

    template <class V>
    void Fields(V& v)
    {
    }
};

class BulletMovementObj_BounceInstance final : public BulletMovementInstance {
public:
    explicit BulletMovementObj_BounceInstance(const BulletMovementObj& obj);

    // The last reflected heading.
    Vector3 dir;
    // Pixels, taken at Init.
    int screenWidth = 0;
    int screenHeight = 0;
    const BulletMovementObj_Bounce* MoveObj = nullptr;
    // Whether the bullet was outside the screen at the last check.
    bool OutOfScreen = false;

    // The bullet's up axis.
    Vector3 curMoveDirection() const;
    // Kept with the module; no step reads or changes it.
    int BounceCount() const { return bounceCount_; }
    void SetBounceCount(int value) { bounceCount_ = value; }

    void Init() override;
    void Update() override;
    void CheckBoundary();
    void OnBounce(Vector3 norm);

private:
    int bounceCount_ = 0;
};

} // namespace game
