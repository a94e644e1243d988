#pragma once

// Walks away from the player until it is at least ThresholdDis away (or the
// move times out); without a player the distance is infinite, so it succeeds.
//
//     { "type": "LeavePlayer", "ThresholdDis": 5, "MaxMoveTime": 10, "moveAnimBoolName": "Moving" }

#include <limits>

#include "game/Characters/MoveAction.h"

namespace game {

class LeavePlayer final : public MoveAction {
    ENGINE_BT_NODE(LeavePlayer)
    LeavePlayer() = default;
    LeavePlayer(const LeavePlayer&) = default;

    bt::Shared<float> ThresholdDis = std::numeric_limits<float>::infinity();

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
