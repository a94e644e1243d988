#include "game/Buffs/FireBuffEffect.h"

#include "engine/core/Instantiate.h"
#include "game/Buffs/BuffParticles.h"
#include "game/Buffs/FireBuff.h"
#include "game/Characters/CharacterBuff.h"
#include "game/Characters/CharacterHealth.h"

namespace game {

FireBuffEffect::FireBuffEffect(const FireBuff* asset) : BuffEffect(asset) {}

const FireBuff* FireBuffEffect::fire() const { return static_cast<const FireBuff*>(buffObj); }

void FireBuffEffect::Tick(float tickTime)
{
    RemainingTime -= tickTime;
    if (RemainingTime <= 0.0f) RemoveBuff(); // the tick goes on: a due burn still lands
    if (dmgTimer <= 0.0f) {
        if (CharacterBuff* const host = _characterBuff.Get()) {
            if (CharacterHealth* const health = host->GetComponent<CharacterHealth>()) {
                // A death here destroys the host at the end of the frame; the rest of this tick is ours.
                health->OnReceiveDmgValue(fire() != nullptr ? fire()->DmgEachBurn : 0);
            }
        }
        dmgTimer = fire() != nullptr ? fire()->DmgInterval : 0.0f;
    }
    dmgTimer -= tickTime;
}

void FireBuffEffect::CreateBuffEffect()
{
    if (fire() != nullptr) CurrentFire = AttachBuffParticles(fire()->FireParticles, _characterBuff.Get());
}

void FireBuffEffect::EndBuffEffect()
{
    if (GameObject* const particles = CurrentFire.Get()) Destroy(particles);
    CurrentFire.Reset();
}

} // namespace game
