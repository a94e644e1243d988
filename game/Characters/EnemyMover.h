#pragma once

// The enemy flavour of the mover: walking at or away from the player, leaning
// toward it, crossing the field (the through-movers), leaving once far away,
// and the knock-back hold that keeps the enemy still for a short time.
//
// The player is found once at start (the last Character of the Player team in
// the scene) and never looked up again; once it is destroyed every
// player-relative operation does nothing.
//
// The hold samples KnockBackCurve and KnockBackForce holds the hit's force, but
// neither moves the enemy yet: the hold only keeps its velocity at zero.
//
// In a template:
//   { "type": "EnemyMover", "Speed": 2, "RotateSpeed": 0.2, "KnockBackForce": 1,
//     "KnockBackCurve": { "keys": [[0, 1, 0, 0], [1, 0, 0, 0]] }, "moveToOtherSideDir": [-1, 0, 0] }

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/Characters/Character.h"
#include "game/Characters/CharacterMover.h"
#include "game/Common.h"

namespace game {

class EnemyMover : public CharacterMover {
    ENGINE_COMPONENT(EnemyMover)
public:
    EnemyMover() = default;
    // A copy looks for its own player.
    EnemyMover(const EnemyMover& other);
    EnemyMover& operator=(const EnemyMover&) = delete;

    // Beyond this straight-line distance from the player a through-mover leaves.
    static constexpr float kLeaveDistance = 40.0f;

    Ref<Character> player;
    // Length of the knock-back hold in seconds; a running hold reads it anew each frame.
    float KnockBackDuration = 0.0f;
    float KnockBackForce = 1.0f;
    Curve KnockBackCurve;
    // Crossing direction of the through-movers.
    Vector3 moveToOtherSideDir;

    void Init() override;

    void FindPlayer();
    void MoveTowardsPlayer();
    void LeavePlayer();
    void LerpLookAtPlayer();
    // Cancels a running hold (without its finish call) and starts a new one.
    void KnockBack(Delegate<void()> FinishKnockBack, float Duration);
    Routine KnockBackIE(Delegate<void()> FinishKnockBack);
    // Moves by unit(moveToOtherSideDir) * Speed this physics step: the designer
    // speed, no chain, no freeze check.
    void MoveToOtherSide();
    // Removes the enemy once it is more than kLeaveDistance from the player.
    void NeedToDestroy();

    template <class V>
    void Fields(V& v)
    {
        CharacterMover::Fields(v);
        v("KnockBackDuration", KnockBackDuration);
        v("KnockBackForce", KnockBackForce);
        v("KnockBackCurve", KnockBackCurve);
        v("moveToOtherSideDir", moveToOtherSideDir);
    }
};

} // namespace game
