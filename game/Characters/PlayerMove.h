#pragma once

// The player's mover: it follows the on-screen joystick, whose panel
// broadcasts "DraggingEvent" (drag flag, drag vector) every physics step. The
// vector's X and Z carry the two drag axes; since Move normalises, the player
// always runs at the full processed speed once a drag counts.
//
// The listener is added at the player's start and removed when the component
// is disabled; enabling it again does not add it back.
//
// In a template: { "type": "PlayerMove", "Speed": 5, "RotateSpeed": 0.2, "animator": "Model" }

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Animator.h"
#include "game/Characters/CharacterMover.h"
#include "game/Common.h"

namespace game {

class PlayerMove : public CharacterMover {
    ENGINE_COMPONENT(PlayerMove)
public:
    PlayerMove() = default;
    // A copy listens only once it starts itself.
    PlayerMove(const PlayerMove& other);
    PlayerMove& operator=(const PlayerMove&) = delete;

    // The player model's animation controller: bools "Moving" and "Idle".
    Ref<Animator> animator;

    void Init() override;
    void HandleDrag(bool Dragging, Vector3 dir);

    // Whether HandleDrag is on the "DraggingEvent" chain now.
    bool IsListening() const { return listening_; }

    template <class V>
    void Fields(V& v)
    {
        CharacterMover::Fields(v);
        v("animator", animator);
    }

protected:
    void OnDisable() override;

private:
    void SetAnimatorBools(bool moving) const;

    bool listening_ = false;
};

} // namespace game
