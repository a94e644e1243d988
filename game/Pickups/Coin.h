#pragma once

// A coin: collecting it adds its Value to the run's gold.
//
//     { "type": "Coin", "Value": 1 }

#include "engine/assets/Serialize.h"
#include "game/Common.h"
#include "game/Pickups/PickableObjects.h"

namespace game {

class Coin : public PickableObjects {
    ENGINE_COMPONENT(Coin)
public:
    int Value = 1;

    void OnPick(Character& character) override;

    template <class V>
    void Fields(V& v)
    {
        PickableObjects::Fields(v);
        v("Value", Value, AtLeast(0));
    }
};

} // namespace game
