/*
 * Holds a character still while a freeze runs and releases it at the end. The start step remembers
 * the animator and the mover it touched, and the end step works from those references instead of
 * searching again. Movement is released by pairing each AddFreeze with one RemoveFreeze, while the
 * animator has no such count, so the host's effect list is searched for another freeze.
 */
#include "game/Buffs/FreezeBuffEffect.h"

#include "engine/core/Instantiate.h"
#include "game/Buffs/BuffParticles.h"
#include "game/Buffs/FreezeBuff.h"
#include "game/Characters/CharacterBuff.h"
#include "game/Characters/CharacterMover.h"

namespace game {

FreezeBuffEffect::FreezeBuffEffect(const FreezeBuff* asset) : BuffEffect(asset) {}

void FreezeBuffEffect::CreateBuffEffect()
{
    CharacterBuff* const host = _characterBuff.Get();
    if (host == nullptr) return;
    const auto* const freeze = static_cast<const FreezeBuff*>(buffObj);
    if (freeze != nullptr) CurrentFreeze = AttachBuffParticles(freeze->FreezeParticles, host);
    if (Animator* const animator = host->GetComponentInChildren<Animator>()) {
        animator->SetSpeed(0.0f);
        stoppedAnimator_ = animator;
    }
    if (CharacterMover* const mover = host->GetComponent<CharacterMover>()) {
        mover->AddFreeze();
        frozenMover_ = mover;
    }
}

void FreezeBuffEffect::EndBuffEffect()
{
    if (GameObject* const particles = CurrentFreeze.Get()) Destroy(particles);
    CurrentFreeze.Reset();
    // When two freezes overlap, the first to end finds the other in the list and leaves the speed
    // at 0; the second finds none and sets it to 1.
    if (Animator* const animator = stoppedAnimator_.Get(); animator != nullptr && !OtherFreezeRunning()) {
        animator->SetSpeed(1.0f);
    }
    stoppedAnimator_.Reset();
    if (CharacterMover* const mover = frozenMover_.Get()) mover->RemoveFreeze();
    frozenMover_.Reset();
}

bool FreezeBuffEffect::OtherFreezeRunning() const
{
    const CharacterBuff* const host = _characterBuff.Get();
    if (host == nullptr) return false;
    // This instance has left the list by the time its end step runs.
    for (const std::shared_ptr<BuffEffect>& effect : host->_buffEffects)
        if (effect.get() != this && dynamic_cast<const FreezeBuffEffect*>(effect.get()) != nullptr) return true;
    return false;
}

} // namespace game
