#pragma once
// The player's run values that many parts of the game change and watch: coins and
// resource pickups add to them, the weapon panels spend them, the HUD shows them.
// They live for the whole program and survive every scene load.

#include "engine/observable/Observable.h"
#include "game/Common.h"

namespace game {

class SharedData {
public:
    SharedData() = delete;

    static constinit inline ObservableInt Gold{};
    static constinit inline ObservableFloat Exp{};
    static constinit inline ObservableInt KeyCount{};
    static inline float MaxExp = 100.0f;
};

} // namespace game
