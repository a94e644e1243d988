#pragma once

// The hit condition: every damage value the enemy takes latches IsGettingHit
// and starts the mover's knock-back hold of 0.2 s (a hit with knock-back then
// stretches the running hold to its own length). Ticks answer success while
// latched; the latch clears when the condition ends.
//
//     { "type": "OnHit" }

#include "engine/bt/Node.h"
#include "game/Common.h"

namespace game {

class OnHit final : public bt::Conditional {
    ENGINE_BT_NODE(OnHit)
    OnHit() = default;
    OnHit(const OnHit& other) : bt::Conditional(other) {}

    static constexpr float kHoldTime = 0.2f;

    bool IsGettingHit = false;

    void EnemyOnHit();

    template <class V>
    void Fields(V& v)
    {
        Node::Fields(v);
    }

protected:
    void OnAwake() override;
    bt::TaskStatus OnUpdate() override;
    void OnEnd() override;
};

} // namespace game
