/*
 * Runs one effect's life on its host: InitBuff ends a running instance of the same asset, joins
 * the list and starts the effect, and Tick counts the time down to RemoveBuff.
 */
#include "game/Buffs/BuffEffect.h"

#include <algorithm>

#include "game/Buffs/BuffObj.h"
#include "game/Characters/CharacterBuff.h"

namespace game {

void BuffEffect::InitBuff(CharacterBuff& characterBuff)
{
    _characterBuff = &characterBuff;
    EffectCount = 1;
    RemainingTime = buffObj != nullptr ? buffObj->BuffTime : 0.0f;
    auto& effects = characterBuff._buffEffects;
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const std::shared_ptr<BuffEffect> running = effects[i];
        if (running == nullptr || running.get() == this || running->buffObj != buffObj) continue;
        // With a BuffTime of 5 and 2 seconds left on the running instance, the new one gets 7 if
        // stackable, otherwise 5.
        if (buffObj != nullptr && buffObj->Stackable) {
            EffectCount += 1;
            RemainingTime += running->RemainingTime;
        }
        running->RemoveBuff();
    }
    effects.push_back(shared_from_this());
    CreateBuffEffect();
}

void BuffEffect::RemoveBuff()
{
    // The host's list may hold the last owner of this instance.
    const std::shared_ptr<BuffEffect> keep = shared_from_this();
    if (CharacterBuff* const host = _characterBuff.Get()) {
        auto& effects = host->_buffEffects;
        const auto it = std::find(effects.begin(), effects.end(), keep);
        if (it != effects.end()) effects.erase(it);
    }
    EndBuffEffect();
}

void BuffEffect::Tick(float tickTime)
{
    RemainingTime -= tickTime;
    // Must stay the last step: the host's list may have held the last owner, so this instance may
    // be gone afterwards.
    if (RemainingTime <= 0.0f) RemoveBuff();
}

} // namespace game
