#pragma once

// On an enemy's animated model: the attack animation's events call these, and
// they pass the call on to the IEnemyAttack on the model's object or its
// nearest ancestor that has one. The calls are registered by name ("Attack",
// "RandomAttack"), which is how an AnimationEvents entry beside the model's
// Animator reaches them.
//
// In a template: { "type": "EnemyAnimHandler" } on the model child.

#include "engine/core/Behaviour.h"
#include "game/Common.h"

namespace game {

class IEnemyAttack;

class EnemyAnimHandler final : public Behaviour {
    ENGINE_COMPONENT(EnemyAnimHandler)
public:
    void RandomAttack();
    void Attack();

protected:
    void Awake() override;

private:
    IEnemyAttack* FindAttack(const char* call);
};

} // namespace game
