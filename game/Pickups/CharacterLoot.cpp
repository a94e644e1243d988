/*
 * Pays out a death in two steps: experience and at most one extra burst, then the coins. Start
 * hooks ProcessDeathGoldCount into the coin shooter's bullet-count chain, so OnDeath never passes
 * a count itself; firing the coin shooter makes the chain ask for it. The count is therefore
 * worked out from the level manager's wave at the moment the chain runs, not from the wave in
 * which the enemy started. Both kinds of burst go through Fire, which needs a SimpleShooter on the
 * loot object.
 */
#include "game/Pickups/CharacterLoot.h"

#include <cstddef>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Delegate.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "game/Characters/Character.h"
#include "game/Characters/EnemyHealth.h"
#include "game/EnemySpawn/LevelWaves.h"
#include "game/EnemySpawn/Wave.h"
#include "game/EnemySpawn/WaveClip.h"
#include "game/Managers/LevelManager.h"
#include "game/Save/SharedData.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/SimpleShooter.h"
#include "game/UI/UIPanel.h"
#include "game/Utils/ReadFile.h"

namespace game {

REGISTER_COMPONENT(CharacterLoot);

bool CharacterLoot::NoNegativeWeight(const std::vector<WeightedObj<Ref<GameObject>>>& loots)
{
    // An empty list and zero weights pass; one negative weight rejects the whole list.
    for (const WeightedObj<Ref<GameObject>>& loot : loots) {
        if (loot.weight < 0) return false;
    }
    return true;
}

void CharacterLoot::Start()
{
    GameObject* const coins = DeathCoin.Get();
    SimpleShooter* const shooter = coins != nullptr ? coins->GetComponent<SimpleShooter>() : nullptr;
    if (shooter == nullptr) {
        Log::Error("CharacterLoot on \"{}\": DeathCoin has no SimpleShooter; this enemy drops no coins",
                   gameObject().name);
        return;
    }
    shooter->Init();
    // The inner shooter and its chain are looked at only after Init. If either is null, the hook
    // is left out without a log line.
    if (shooter->shooter == nullptr || shooter->shooter->BulletCountPropertyProcessor == nullptr) return;
    shooter->shooter->BulletCountPropertyProcessor->AddProcessor(
        Delegate<int(int)>(this, &CharacterLoot::ProcessDeathGoldCount));
}

void CharacterLoot::OnDeath()
{
    SharedData::Exp += TestExp;

    GameObject* extra = nullptr;
    const char* field = "";
    const EnemyHealth* const health = GetComponent<EnemyHealth>();
    const LevelManager* const level = LevelManager::Instance();
    // The cases are tried in order and exclude each other: an elite that is also the last enemy
    // gives only EliteLoot, and the random roll is drawn only when neither earlier case holds.
    if (health != nullptr && health->IsElite) {
        extra = EliteLoot.Get();
        field = "EliteLoot";
    } else if (level != nullptr && level->IsLastEnemy(GetComponent<Character>())) {
        extra = RandomUtils::GetWeightedObj(LastEnemyLoots).Get();
        field = "LastEnemyLoots";
    } else if (Random::Value() < RandomItemProbility) {
        extra = ItemLoot.Get();
        field = "ItemLoot";
    }
    // An unset loot reference is skipped quietly here; a set one without a SimpleShooter is logged
    // by Fire. Either way the coins still follow.
    if (extra != nullptr) Fire(extra, field);

    SpawnLoots();
}

void CharacterLoot::SpawnLoots()
{
    if (GameObject* const coins = DeathCoin.Get()) Fire(coins, "DeathCoin");
}

void CharacterLoot::Fire(GameObject* loot, const char* field) const
{
    if (SimpleShooter* const shooter = loot->GetComponent<SimpleShooter>()) {
        shooter->Shoot();
        return;
    }
    Log::Error("CharacterLoot on \"{}\": {} \"{}\" has no SimpleShooter; nothing is fired", gameObject().name, field,
               loot->name);
}

int CharacterLoot::ProcessDeathGoldCount(int /*baseCount*/)
{
    const LevelManager* const level = LevelManager::Instance();
    const int wave = level != nullptr ? level->CurrentWaveIndex : 0;
    const LevelWaves* const waves = level != nullptr ? level->CurrentLvWave.Get() : nullptr;
    // Outside a running wave (a test range, the pattern viewer) a death pays no coins.
    if (waves == nullptr || wave < 1) return 0;
    // Wave numbers start at 1, so in a level of three waves number 3 is still valid and reads
    // element 2.
    if (static_cast<std::size_t>(wave) > waves->waves.size()) {
        Log::Error("CharacterLoot on \"{}\": wave {} is not a wave of the running level; no coins", gameObject().name,
                   wave);
        return 0;
    }
    // The same shift by one picks the table row: wave 1 reads row 0.
    const int coins = ReadFile::ReadCSVInt(kLootTable, wave - 1, 1);
    const Wave* const running = waves->waves[static_cast<std::size_t>(wave - 1)].Get();
    int groups = 0;
    if (running != nullptr) {
        for (const AssetRef<WaveClip>& clip : running->WaveClips) {
            // Each clip counts its spawns times the groups per spawn; a clip that does not resolve
            // adds nothing.
            if (const WaveClip* const c = clip.Get()) groups += c->SpawnTimes * c->GroupCount;
        }
    }
    // The zero test prevents a division by zero when no clip counts. Integer division drops the
    // remainder: 50 coins over clips of 3 x 4 and 2 x 4 make 20 groups, so each death pays 2.
    return groups == 0 ? 0 : coins / groups;
}

} // namespace game
