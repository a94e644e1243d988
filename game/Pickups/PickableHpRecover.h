#pragma once

// A health pickup: heals the character that collects it by AddHp.
//
//     { "type": "PickableHpRecover", "AddHp": 20, "Info": "+20" }

#include "engine/assets/Serialize.h"
#include "game/Common.h"
#include "game/Pickups/PickableObjects.h"

namespace game {

class PickableHpRecover : public PickableObjects {
    ENGINE_COMPONENT(PickableHpRecover)
public:
    int AddHp = 0;

    void OnPick(Character& character) override;

    template <class V>
    void Fields(V& v)
    {
        PickableObjects::Fields(v);
        v("AddHp", AddHp);
    }
};

} // namespace game
