/*
 * Latches a hit when the health component raises its notice, so that a later tick can report it;
 * OnUpdate reads the latch without clearing it.
 */
#include "game/Characters/OnHit.h"

#include "game/Characters/CharacterHealth.h"
#include "game/Characters/EnemyMover.h"

namespace game {

REGISTER_BT_NODE(OnHit, "OnHit");

void OnHit::OnAwake()
{
    if (CharacterHealth* const health = GetComponent<CharacterHealth>())
        health->OnHit.AddListener(HealthNotice::Listener(this, &OnHit::EnemyOnHit), &gameObject());
}

void OnHit::EnemyOnHit()
{
    IsGettingHit = true;
    if (EnemyMover* const mover = GetComponent<EnemyMover>()) mover->KnockBack({}, kHoldTime);
}

bt::TaskStatus OnHit::OnUpdate() { return IsGettingHit ? bt::TaskStatus::Success : bt::TaskStatus::Failure; }

// Several hits before this point count as one.
void OnHit::OnEnd() { IsGettingHit = false; }

} // namespace game
