#pragma once

// Keeps the bullet on the player's weapon spawn point every frame, whatever
// else moves it; its rotation is left alone. Without a current player, its
// weapon holder or a spawn point the bullet stays where it is that frame.
//     { "type": "FollowPlayer" }

#include "game/Shooters/BulletMovements/BulletMovementInstance.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"

namespace game {

class BulletMovementObj_FollowPlayer final : public BulletMovementObj {
public:
    std::shared_ptr<BulletMovementInstance> bulletMovementInstance() const override;

    template <class V>
    void Fields(V& v)
    {
    }
};

class BulletMovementObj_FollowPlayerInstance final : public BulletMovementInstance {
public:
    explicit BulletMovementObj_FollowPlayerInstance(const BulletMovementObj& obj);

    const BulletMovementObj_FollowPlayer* MoveObj = nullptr;

    void Update() override;
};

} // namespace game
