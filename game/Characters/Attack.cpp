/*
 * Runs an attack as a timed task: OnStart notifies the attack component, stamps the clock and sets
 * the trigger, and OnUpdate stays Running until more than AttackRecover seconds have passed since
 * that stamp.
 */
#include "game/Characters/Attack.h"

#include "engine/time/Time.h"
#include "game/Characters/EnemyMover.h"
#include "game/Characters/IEnemyAttack.h"

namespace game {

REGISTER_BT_NODE(Attack, "Attack");

void Attack::OnAwake() { animator = GetComponentInChildren<Animator>(); }

void Attack::OnStart()
{
    if (IEnemyAttack* const attack = GetComponent<IEnemyAttack>()) attack->AttackAnimStart();
    StartAttackTime = Time::TimeSinceStart();
    if (Animator* const anim = animator.Get()) anim->SetTrigger(attackAnimatorTriggerName.Value());
}

bt::TaskStatus Attack::OnUpdate()
{
    return Time::TimeSinceStart() - StartAttackTime > AttackRecover.Value() ? bt::TaskStatus::Success
                                                                           : bt::TaskStatus::Running;
}

void Attack::OnFixedUpdate()
{
    // An enemy without a mover still attacks; it just does not turn.
    if (EnemyMover* const mover = GetComponent<EnemyMover>()) mover->LerpLookAtPlayer();
}

} // namespace game
