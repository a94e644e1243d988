#pragma once

// An enemy's health: the table maximum scaled by the running wave's factor
// (column 1 of "EnemyLevel.csv", row wave - 1), rounded half to even. An elite
// opens its health bar at start. Each passing hit hands the hit's knock-back
// values to the enemy mover before the flash; death leaves the level registry.

#include "engine/assets/Serialize.h"
#include "game/Characters/CharacterHealth.h"
#include "game/Common.h"

namespace game {

class EnemyHealth : public CharacterHealth {
    ENGINE_COMPONENT(EnemyHealth)
public:
    static constexpr const char* kWaveTable = "EnemyLevel.csv";
    static constexpr const char* kElitePanel = "UI/ElitePanel";

    EnemyHealth() = default;
    EnemyHealth(const EnemyHealth&) = default;
    EnemyHealth& operator=(const EnemyHealth&) = delete;

    // Opens the elite health bar at start.
    bool IsElite = false;

    void Init() override;
    void OnDie() override;
    Routine OnHitFeedbackIE(Ref<DMG> dmg) override;

    template <class V>
    void Fields(V& v)
    {
        CharacterHealth::Fields(v);
        v("IsElite", IsElite);
    }
};

} // namespace game
