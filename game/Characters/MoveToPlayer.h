#pragma once

// Walks at the player until it is within ThresholdDis (or the move times out);
// without a player it keeps running until it times out.
//
//     { "type": "MoveToPlayer", "ThresholdDis": 5, "MaxMoveTime": 10, "moveAnimBoolName": "Moving" }

#include <limits>

#include "game/Characters/MoveAction.h"

namespace game {

class MoveToPlayer final : public MoveAction {
    ENGINE_BT_NODE(MoveToPlayer)
    MoveToPlayer() = default;
    MoveToPlayer(const MoveToPlayer&) = default;

    bt::Shared<float> ThresholdDis = 5.0f;

    void Moving() override;

    template <class V>
    void Fields(V& v)
    {
        MoveAction::Fields(v);
        v("ThresholdDis", ThresholdDis);
    }

protected:
    bt::TaskStatus OnUpdate() override;
};

} // namespace game
