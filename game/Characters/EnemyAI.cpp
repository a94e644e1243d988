/*
 * Drives enemy movement from the physics step: Start caches the mover and character on the same
 * object, and FixedUpdate calls the subclass's PhysicsMove only in the Move state. A knock-back
 * passes the mover a delegate, and that delegate's call to FinishKnockBack is what resumes
 * movement. The subclasses hold no state of their own and do nothing without a mover.
 */
#include "game/Characters/EnemyAI.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"

namespace game {

void EnemyAI::Start()
{
    _mover = GetComponent<EnemyMover>();
    _character = GetComponent<Character>();
    if (!_mover) Log::Error("{} on \"{}\": no EnemyMover on the object; it stays put", TypeName(), gameObject().name);
}

void EnemyAI::FixedUpdate()
{
    if (CurrentMoveState == MoveState::Move) PhysicsMove();
}

void EnemyAI::ChangeState(MoveState state)
{
    switch (state) {
    case MoveState::Move:
        CurrentMoveState = MoveState::Move;
        break;
    case MoveState::KnockBack:
        CurrentMoveState = MoveState::KnockBack;
        ChangeState_KnockBack();
        break;
    }
}

// Starts the hold without touching CurrentMoveState; ChangeState sets the state first, so call
// that one to pause movement as well. A second knock-back during a hold replaces it, so movement
// resumes 0.2 s after the latest one.
void EnemyAI::ChangeState_KnockBack()
{
    EnemyMover* const mover = _mover.Get();
    if (mover == nullptr) return;
    // The hold runs on the mover; should this behaviour go first, its finish
    // call must not reach it.
    mover->KnockBack(Delegate<void()>([self = Ref<EnemyAI>(this)] {
                         if (EnemyAI* const ai = self.Get()) ai->FinishKnockBack();
                     }),
                     kKnockBackTime);
}

void EnemyAI::ChangeState_Move() { CurrentMoveState = MoveState::Move; }

void EnemyAI::FinishKnockBack() { CurrentMoveState = MoveState::Move; }

void EnemyAI_MoveToPlayer::PhysicsMove()
{
    EnemyMover* const mover = _mover.Get();
    if (mover == nullptr) return;
    mover->MoveTowardsPlayer();
    mover->LerpLookAtPlayer();
}

void EnemyMove_Through::PhysicsMove()
{
    EnemyMover* const mover = _mover.Get();
    if (mover == nullptr) return;
    mover->MoveToOtherSide();
    mover->NeedToDestroy();
    const Character* const character = _character.Get();
    GameObject* const model = character != nullptr ? character->CharacterModel.Get() : nullptr;
    if (model != nullptr) {
        // Only the sign of x matters: a direction of (1, 0, 0) gives 145 degrees, while (-1, 0, 0)
        // and a purely vertical (0, 1, 0) both give 215.
        const float yaw = mover->moveToOtherSideDir.x > 0.0f ? 145.0f : 215.0f;
        model->transform().SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    }
}

REGISTER_COMPONENT(EnemyAI);
REGISTER_COMPONENT(EnemyAI_MoveToPlayer);
REGISTER_COMPONENT(EnemyMove_Through);

} // namespace game
