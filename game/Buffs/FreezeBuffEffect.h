#pragma once

// One freeze on a character: its mover stops (Movable off, velocity 0) and the
// first animation controller on it or below it plays at speed 0. Freezes may
// overlap (two hits from different freeze assets): the mover counts its
// freeze holds and the animation stays still while another freeze still runs
// on the host, so the character thaws only when the last freeze ends.
// A character without a mover or an animation controller skips that step.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "game/Buffs/BuffEffect.h"
#include "game/Common.h"

namespace game {

class Character;
class CharacterMover;
class FreezeBuff;

class FreezeBuffEffect : public BuffEffect {
public:
    explicit FreezeBuffEffect(const FreezeBuff* asset);

    // Not read.
    Ref<Character> character;
    // The particle copy on the character, or none.
    Ref<GameObject> CurrentFreeze;

    void CreateBuffEffect() override;
    void EndBuffEffect() override;

private:
    // Whether another freeze is still running on the host.
    bool OtherFreezeRunning() const;

    // What this instance froze, so that its end releases exactly that.
    Ref<CharacterMover> frozenMover_;
    Ref<Animator> stoppedAnimator_;
};

} // namespace game
