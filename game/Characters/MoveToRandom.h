#pragma once

// Walks toward the first of the level's spawn points in random order, at the
// mover's processed speed, without stopping at the point, until the move
// times out.
//
//     { "type": "MoveToRandom", "MaxMoveTime": 2 }

#include "engine/math/Vector3.h"
#include "game/Characters/MoveAction.h"

namespace game {

class MoveToRandom final : public MoveAction {
    ENGINE_BT_NODE(MoveToRandom)
    MoveToRandom() = default;
    MoveToRandom(const MoveToRandom& other) : MoveAction(other) {}

    // The direction chosen at start.
    Vector3 forward;

    void Moving() override;

    template <class V>
    void Fields(V& v)
    {
        MoveAction::Fields(v);
    }

protected:
    void OnStart() override;
    bt::TaskStatus OnUpdate() override;
};

} // namespace game
