#pragma once

// The death payout of an enemy: experience, at most one extra loot burst (the
// elite loot, a weighted pick of the last-enemy loots, or the random item) and
// a burst of coins. Each payout is a child object carrying a SimpleShooter
// whose configuration fires pickup templates; they fire where they stand in
// the frame of the death. The coin count comes from "EnemyLoot.csv" (column 1,
// row wave - 1) shared out over the running wave's groups, injected into the
// coin shooter's bullet-count chain so the pattern fires exactly that many.
//
//     { "type": "CharacterLoot", "DeathCoin": "DeathCoin", "ItemLoot": "ItemLoot",
//       "RandomItemProbility": 0.05, "TestExp": 1, "EliteLoot": "EliteLoot",
//       "LastEnemyLoots": [ { "weight": 1, "Obj": "ItemLoot" } ] }

#include <vector>

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Characters/CharacterDeath.h"
#include "game/Common.h"
#include "game/Utils/RandomUtils.h"

namespace game {

class UIPanel;

class CharacterLoot : public Behaviour, public CharacterDeath {
    ENGINE_COMPONENT(CharacterLoot)
public:
    static constexpr const char* kLootTable = "EnemyLoot.csv";

    Ref<GameObject> DeathCoin;
    std::vector<WeightedObj<Ref<GameObject>>> LastEnemyLoots;
    Ref<GameObject> ItemLoot;
    // Read by nothing.
    Ref<UIPanel> UpgradePanel;
    float RandomItemProbility = 0.0f;
    float TestExp = 0.0f;
    Ref<GameObject> EliteLoot;

    void OnDeath() override;
    // Fires the coin shooter.
    void SpawnLoots();
    // The coin count of one death in the running wave; ignores its input.
    // 0 outside a running wave; 0 with an error line for a wave number past
    // the level's list.
    int ProcessDeathGoldCount(int baseCount);

    template <class V>
    void Fields(V& v)
    {
        v("DeathCoin", DeathCoin);
        v("LastEnemyLoots", LastEnemyLoots, Rule(&NoNegativeWeight, "weights must be 0 or more"));
        v("ItemLoot", ItemLoot);
        v("RandomItemProbility", RandomItemProbility, Rule(&IsProbability, "must be between 0 and 1"));
        v("TestExp", TestExp);
        v("EliteLoot", EliteLoot);
    }

protected:
    void Start() override;

private:
    static bool NoNegativeWeight(const std::vector<WeightedObj<Ref<GameObject>>>& loots);
    static bool IsProbability(float value) { return value >= 0.0f && value <= 1.0f; }
    // Fires the SimpleShooter on `loot`; an error line names a loot object without one.
    void Fire(GameObject* loot, const char* field) const;
};

} // namespace game
