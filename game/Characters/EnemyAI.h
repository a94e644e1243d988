#pragma once

// The two fixed movement behaviours of enemy templates that have no behaviour
// tree. Each physics step in the Move state runs PhysicsMove; the KnockBack
// state pauses it while the mover's hold lasts (0.2 s), after which the hold's
// finish call returns the state to Move. Nothing in the game changes the state
// by itself: holds started straight on the mover leave it alone.
//
//   EnemyAI_MoveToPlayer  walks straight at the player and leans toward it;
//   EnemyMove_Through     crosses the field along the mover's moveToOtherSideDir
//                         (whatever the freeze says), facing its way, and
//                         leaves once far from the player.
//
// In a template: { "type": "EnemyAI_MoveToPlayer" } next to an EnemyMover.

#include "engine/assets/EnumNames.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Characters/Character.h"
#include "game/Characters/EnemyMover.h"
#include "game/Common.h"

namespace game {

class EnemyAI : public Behaviour {
    ENGINE_COMPONENT(EnemyAI)
public:
    enum class MoveState { Move = 0, KnockBack = 1 };
    friend ENGINE_ENUM_NAMES(MoveState, Move, KnockBack)

    // Length of the hold ChangeState_KnockBack starts.
    static constexpr float kKnockBackTime = 0.2f;

    EnemyAI() = default;
    // A copy finds its own mover and character and starts moving.
    EnemyAI(const EnemyAI& other) : Behaviour(other) {}
    EnemyAI& operator=(const EnemyAI&) = delete;

    Ref<EnemyMover> _mover;
    Ref<Character> _character;
    MoveState CurrentMoveState = MoveState::Move;

    virtual void PhysicsMove() {}

    void ChangeState(MoveState state);
    void ChangeState_KnockBack();
    void ChangeState_Move();
    void FinishKnockBack();

protected:
    void Start() override;
    void FixedUpdate() override;
};

class EnemyAI_MoveToPlayer final : public EnemyAI {
    ENGINE_COMPONENT(EnemyAI_MoveToPlayer)
public:
    void PhysicsMove() override;
};

class EnemyMove_Through final : public EnemyAI {
    ENGINE_COMPONENT(EnemyMove_Through)
public:
    void PhysicsMove() override;
};

} // namespace game
