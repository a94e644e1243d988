#pragma once

// A one-charge shield on a character: its OnShield sits on the character's
// ShieldProcessor chain and absorbs the next hit whole (no damage, status
// effect, number, flash or hit notice); the hit that spends the last charge
// ends it, its visual goes and its function leaves the chain, so the next hit
// lands. The chain holds the shield: it lives as long as its function sits there.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Common.h"

namespace game {

class CharacterHealth;

class Shield : public std::enable_shared_from_this<Shield> {
public:
    // The shield's visual on the character, or none.
    Ref<GameObject> ShieldVFX;
    int shieldTimes = 1;
    Ref<CharacterHealth> health;
    // Growth of the visual's scale.
    float Scale = 1.25f;

    int ShieldTimes() const { return shieldTimes; }
    // Stores the charges; at 0 or less the shield ends.
    void ShieldTimes(int value);

    // Puts the visual on the character and the shield on its chain. The shield
    // must be owned by a shared_ptr (the chain takes a share).
    void AddShield();
    // The chain's function: false absorbs the hit. A hit already absorbed
    // further up the chain spends no charge.
    bool OnShield(bool value);
    // The visual goes, then the function leaves the chain.
    void DestroyShield();
};

} // namespace game
