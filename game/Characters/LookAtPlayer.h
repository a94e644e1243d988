#pragma once

// Turns the enemy toward the player for `time` seconds, then succeeds.
//
//     { "type": "LookAtPlayer", "time": 0.5 }

#include <limits>

#include "engine/bt/Node.h"
#include "game/Common.h"

namespace game {

class LookAtPlayer final : public bt::Action {
    ENGINE_BT_NODE(LookAtPlayer)
    LookAtPlayer() = default;
    LookAtPlayer(const LookAtPlayer& other) : bt::Action(other), time(other.time) {}

    bt::Shared<float> time;
    float StartTime = std::numeric_limits<float>::infinity();

    template <class V>
    void Fields(V& v)
    {
        Node::Fields(v);
        v("time", time);
    }

protected:
    void OnStart() override;
    bt::TaskStatus OnUpdate() override;
};

} // namespace game
