#pragma once

// A telegraphed attack: the enemy's IEnemyAttack stops the mover, the attack
// trigger is set on its animation controller (whose attack event fires the
// shot through EnemyAnimHandler), and the task runs until AttackRecover
// seconds have passed, turning toward the player on every physics step.
//
//     { "type": "Attack", "AttackRecover": 1.2, "attackAnimatorTriggerName": "Attack" }

#include <limits>
#include <string>

#include "engine/bt/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "game/Common.h"

namespace game {

class Attack final : public bt::Action {
    ENGINE_BT_NODE(Attack)
    Attack() = default;
    Attack(const Attack& other)
        : bt::Action(other), AttackRecover(other.AttackRecover), attackAnimatorTriggerName(other.attackAnimatorTriggerName)
    {
    }

    bt::Shared<float> AttackRecover;
    float StartAttackTime = -std::numeric_limits<float>::infinity();
    bt::Shared<std::string> attackAnimatorTriggerName;
    Ref<Animator> animator;

    template <class V>
    void Fields(V& v)
    {
        Node::Fields(v);
        v("AttackRecover", AttackRecover);
        v("attackAnimatorTriggerName", attackAnimatorTriggerName);
    }

protected:
    void OnAwake() override;
    void OnStart() override;
    bt::TaskStatus OnUpdate() override;
    void OnFixedUpdate() override;
};

} // namespace game
