#pragma once

// A bomb: 9999 damage straight to the health of every enemy on the field, past
// shields, defence and the hit notice. Enemies it kills drop their loot.

#include "game/Common.h"
#include "game/Pickups/PickableObjects.h"

namespace game {

class PickableBomb : public PickableObjects {
    ENGINE_COMPONENT(PickableBomb)
public:
    static constexpr int kDamage = 9999;

    void OnPick(Character& character) override;

    template <class V>
    void Fields(V& v)
    {
        PickableObjects::Fields(v);
    }
};

} // namespace game
