#pragma once

// One burn on a character: the first burn comes on the first tick after the
// hit, the next ones on the first tick at which DmgInterval has run down, and a
// tick that ends the burn still burns when one is due. A merged application
// runs on the new instance's own schedule; it does not raise the damage.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Buffs/BuffEffect.h"
#include "game/Common.h"

namespace game {

class Character;
class FireBuff;

class FireBuffEffect : public BuffEffect {
public:
    explicit FireBuffEffect(const FireBuff* asset);

    // Not read.
    Ref<Character> character;
    // The particle copy on the character, or none.
    Ref<GameObject> CurrentFire;
    // Seconds until the next burn; a burn is due at 0 or below.
    float dmgTimer = 0.0f;

    void Tick(float tickTime) override;
    void CreateBuffEffect() override;
    void EndBuffEffect() override;

private:
    const FireBuff* fire() const;
};

} // namespace game
