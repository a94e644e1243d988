#pragma once

// The common part of the enemies' moving tasks (MoveToPlayer, LeavePlayer,
// MoveToRandom, FlashStart, FlashEnd): the move's clock and time limit, the
// moving animation bool, and the optional shooters fired when a move starts
// and when it ends.
//
// Start: StartTime = now, moveAnimBoolName true, StartWeapon fired (with the
// attack trigger). Physics step, while the level has a player: Moving().
// End: moveAnimBoolName false, EndWeapon fired (with the trigger), the mover stops.

#include <string>

#include "engine/bt/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "game/Characters/EnemyMover.h"
#include "game/Common.h"

namespace game {

class MoveAction : public bt::Action {
public:
    // Objects of the enemy with a SimpleShooter, fired once at start / at end; optional.
    bt::Shared<bt::SceneObject> StartWeapon;
    bt::Shared<bt::SceneObject> EndWeapon;
    bt::Shared<float> MaxMoveTime = 10.0f;
    bt::Shared<std::string> moveAnimBoolName;
    bt::Shared<std::string> attackAnimTriggerName;
    Ref<Animator> animator;
    float StartTime = 0.0f;
    Ref<EnemyMover> _mover;

    // True once more than MaxMoveTime seconds have passed since the start.
    bool TimeIsOut() const;
    // Straight-line distance to the level's player; positive infinity without one.
    float GetPlayerDistance() const;
    float CurrentTime() const;
    void StopMove();
    virtual void Moving() {}

    template <class V>
    void Fields(V& v)
    {
        Node::Fields(v);
        v("StartWeapon", StartWeapon);
        v("EndWeapon", EndWeapon);
        v("MaxMoveTime", MaxMoveTime);
        v("moveAnimBoolName", moveAnimBoolName);
        v("attackAnimTriggerName", attackAnimTriggerName);
    }

protected:
    MoveAction() = default;
    MoveAction(const MoveAction& other);

    void OnAwake() override;
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnEnd() override;

private:
    void Fire(const bt::Shared<bt::SceneObject>& weapon);
};

} // namespace game
