// Death loot: the coin count shared out over the running wave's groups and
// injected into the coin shooter, the order of a death's payouts and which
// extra loot an elite, the last enemy or an ordinary enemy fires; and the
// elite wave of a level whose elite drops a weapon while the player holds
// three: the upgrade screen instead of a drop, and the hold released.

#include "tests/game/Pickups/PickupFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/Characters/EnemyHealth.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/EnemySpawn/LevelWaves.h"
#include "game/EnemySpawn/Wave.h"
#include "game/EnemySpawn/WaveClip.h"
#include "game/Managers/LevelController.h"
#include "game/Pickups/CharacterLoot.h"
#include "game/Pickups/Coin.h"
#include "game/Pickups/PickableEquipment.h"
#include "game/Shooters/EquipmentShooter.h"
#include "game/Shooters/SimpleShooter.h"
#include "game/UI/WeaponUpgradePanel.h"
#include "tests/game/LevelFlow/LevelFlowFixture.h"

namespace game::pickup_test {
namespace {

using ::testing::ElementsAre;

// A loot shooter that notes when it is fired, with the experience at that moment.
class ProbeShooter : public SimpleShooter {
    ENGINE_COMPONENT(ProbeShooter)
public:
    std::vector<std::string>* trace = nullptr;
    void Shoot() override
    {
        // The entry holds the experience as a whole number, so one string shows both which loot
        // fired and that the experience was already paid: with 5 per enemy the first death reads
        // "DeathCoin exp 5".
        if (trace != nullptr) trace->push_back(gameObject().name + " exp " + std::to_string(int(SharedData::Exp.Value())));
    }
};

// Builds the level's waves and enemies by hand: a test makes an enemy whose loot children are
// probes or real shooters, kills it and reads the trace or the coins on the field. One trace
// serves all probes, so its order is the order of firing across enemies.
class LootTest : public PickupField {
protected:
    LootTest()
    {
        level->CurrentWaveIndex = 1;
        levelWaves = std::make_shared<LevelWaves>();
        // The level refers to the same object that `levelWaves` keeps writable, so waves added
        // later by AddWave are seen without setting this again.
        level->CurrentLvWave = AssetRef<LevelWaves>(std::shared_ptr<const LevelWaves>(levelWaves));
    }

    // A wave of clips, each given as (SpawnTimes, GroupCount).
    void AddWave(const std::vector<std::pair<int, int>>& clips)
    {
        auto wave = std::make_shared<Wave>();
        for (const auto& [times, groups] : clips) {
            auto clip = std::make_shared<WaveClip>();
            clip->SpawnTimes = times;
            clip->GroupCount = groups;
            // The share goes by groups, not by enemies: with 3 in each group, 15 groups still turn
            // 100 coins into 6, where counting 45 enemies would give 2.
            clip->CountPerGroup = 3;
            wave->WaveClips.emplace_back(std::shared_ptr<const WaveClip>(clip));
            // The local pointer ends with this pass of the loop, so without this copy the wave
            // would refer to a clip that is gone.
            kept.push_back(clip);
        }
        levelWaves->waves.emplace_back(std::shared_ptr<const Wave>(wave));
        kept.push_back(wave);
    }

    // Takes plain "wave,coins" lines and adds the header itself. The file goes to the temporary
    // data folder, so the game's own table stays untouched.
    void WriteLootTable(const std::string& rows)
    {
        engine::testing::TempDataDir::Write(tables.Streaming() / CharacterLoot::kLootTable, "Wave,Coins\n" + rows);
    }

    // An enemy with its loot children; probes note each firing in `trace`.
    CharacterLoot* MakeEnemy(bool elite, float itemChance, int lastLoots)
    {
        Character* const enemy = MakeToucher({2.0f, 0.0f, 0.0f}, Character::CharacterTeam::Enemy);
        enemy->ID = 2;
        enemy->gameObject().AddComponent<EnemyHealth>()->IsElite = elite;
        CharacterLoot* const loot = enemy->gameObject().AddComponent<CharacterLoot>();
        auto child = [&](const char* name) {
            GameObject* const go = GameObject::Create(name, &enemy->transform());
            ProbeShooter* const probe = go->AddComponent<ProbeShooter>();
            probe->trace = &trace;
            probe->weapon = AssetRef<ShooterConfigBase>(database.LoadShared<ShooterConfigBase>("templates/pickups/loot/coins.json"));
            return go;
        };
        loot->DeathCoin = child("DeathCoin");
        loot->ItemLoot = child("ItemLoot");
        loot->EliteLoot = child("EliteLoot");
        for (int i = 0; i < lastLoots; ++i) loot->LastEnemyLoots.push_back({1, Ref<GameObject>(child("LastLoot"))});
        // The tests pass only 0 or 1, so whether the item fires does not hang on the random seed.
        loot->RandomItemProbility = itemChance;
        loot->TestExp = 5.0f;
        // Being the last enemy depends on who else is registered with the level, so a second enemy
        // made here keeps the first from being the last.
        level->RegisterEnemy(enemy);
        return loot;
    }

    // The damage is far above an enemy's health, so one call runs the whole death. Payouts happen
    // inside it, and callers check them without a frame in between.
    static void Kill(CharacterLoot* loot) { loot->GetComponent<CharacterHealth>()->SubHealth(1000000); }

    std::shared_ptr<LevelWaves> levelWaves;
    // The level's references to waves and clips do not own them.
    std::vector<std::shared_ptr<const void>> kept;
    std::vector<std::string> trace;
};

TEST_F(LootTest, EachDeathPaysTheWavesCoinsDividedByItsGroups)
{
    WriteLootTable("1,100\n2,100\n3,7\n");
    // A clip brings SpawnTimes times GroupCount groups: 2 * 5 + 1 * 5 = 15. A death then pays 100
    // / 15 = 6, and the remaining 10 are not handed out.
    AddWave({{2, 5}, {1, 5}}); // 15 groups
    // 0 * 4 + 3 * 0 leaves nothing to divide by, and the share must come out as 0 coins.
    AddWave({{0, 4}, {3, 0}}); // none
    AddWave({{1, 2}});         // 7 / 2 leaves the remainder unpaid
    CharacterLoot* const loot = MakeEnemy(false, 0.0f, 0);
    const struct {
        int wave;
        int coins;
    } cases[] = {{1, 6}, {2, 0}, {3, 3}};
    for (const auto& c : cases) {
        level->CurrentWaveIndex = c.wave;
        // The count passed in is replaced, not added to: 99 goes in each time, and 6, 0 and 3 come
        // out.
        EXPECT_EQ(loot->ProcessDeathGoldCount(99), c.coins) << "wave " << c.wave;
    }
    LogCapture log;
    // Index 0 pays nothing and is no error, while an index past the three waves pays nothing and
    // is logged. The error count is therefore checked before the index moves to 4.
    level->CurrentWaveIndex = 0;
    EXPECT_EQ(loot->ProcessDeathGoldCount(1), 0) << "no wave running";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    level->CurrentWaveIndex = 4;
    EXPECT_EQ(loot->ProcessDeathGoldCount(1), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "wave 4 is not a wave of the running level"));
}

TEST_F(LootTest, TheCoinShooterFiresExactlyTheTablesShareWhateverItsPattern)
{
    WriteLootTable("1,100\n");
    AddWave({{2, 5}, {1, 5}});
    level->CurrentWaveIndex = 1;
    Character* const enemy = MakeToucher({2.0f, 0.0f, 0.0f}, Character::CharacterTeam::Enemy);
    enemy->ID = 2;
    enemy->gameObject().AddComponent<EnemyHealth>();
    CharacterLoot* const loot = enemy->gameObject().AddComponent<CharacterLoot>();
    GameObject* const coins = GameObject::Create("DeathCoin", &enemy->transform());
    // A real shooter stands here instead of MakeEnemy's probe, because the number of coins that
    // appear is what counts, not the call to Shoot.
    coins->AddComponent<SimpleShooter>()->weapon =
        AssetRef<ShooterConfigBase>(database.LoadShared<ShooterConfigBase>("templates/pickups/loot/coins.json"));
    loot->DeathCoin = coins;
    level->RegisterEnemy(enemy);
    Tick();
    Kill(loot);
    EXPECT_EQ(FindObjectsOfType<Coin>().size(), 6u);
    Tick(2);
    EXPECT_EQ(level->pickableObjs.size(), 6u) << "each coin joins the level's list on its first frame";
}

TEST_F(LootTest, ADeathGivesExperienceThenAtMostOneExtraLootThenTheCoins)
{
    struct Case {
        const char* name;
        bool elite;
        bool alone;
        float itemChance;
        int lastLoots;
        std::vector<std::string> fired;
    };
    // The first four rows share an item chance of 1, which shows the precedence: elite beats last,
    // last beats item. In the third row the last enemy has no loot of its own and still does not
    // fall back to the item.
    const std::vector<Case> cases = {
        {"elite and last: the elite loot", true, true, 1.0f, 1, {"EliteLoot exp 5", "DeathCoin exp 5"}},
        {"last enemy: one last-enemy loot, no item", false, true, 1.0f, 1, {"LastLoot exp 5", "DeathCoin exp 5"}},
        {"last enemy without last-enemy loots: coins only", false, true, 1.0f, 0, {"DeathCoin exp 5"}},
        {"ordinary, certain item", false, false, 1.0f, 1, {"ItemLoot exp 5", "DeathCoin exp 5"}},
        {"ordinary, no item chance", false, false, 0.0f, 1, {"DeathCoin exp 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Experience adds up over deaths, so without this reset the second case would read "exp
        // 10" instead of "exp 5".
        SharedData::Exp = 0.0f;
        trace.clear();
        CharacterLoot* const loot = MakeEnemy(c.elite, c.itemChance, c.lastLoots);
        // The second enemy exists only to keep the first from being the last. It is destroyed
        // rather than killed, so it pays nothing.
        CharacterLoot* const other = c.alone ? nullptr : MakeEnemy(false, 0.0f, 0);
        Tick();
        trace.clear();
        Kill(loot);
        EXPECT_EQ(trace, c.fired);
        if (other != nullptr) Destroy(&other->gameObject());
        Tick();
        // An entry left over from this case could keep the next case's enemy from counting as
        // alone.
        level->CurrentEnemies.clear();
    }
}

TEST_F(LootTest, WithNoItemChanceOrdinaryEnemiesNeverFireTheItemAndExperienceRisesEveryDeath)
{
    std::vector<CharacterLoot*> loots;
    // Of 21 enemies only 20 are killed. The survivor means that no death is the last enemy's,
    // which would otherwise fire the LastLoot each of them carries.
    for (int i = 0; i < 21; ++i) loots.push_back(MakeEnemy(false, 0.0f, 1));
    Tick();
    trace.clear();
    for (int i = 0; i < 20; ++i) Kill(loots[static_cast<std::size_t>(i)]);
    EXPECT_FLOAT_EQ(SharedData::Exp.Value(), 100.0f);
    // Searching backwards from position 0 matches only at the start, so this is a prefix test. The
    // rest of the entry changes with each death, from "exp 5" to "exp 100".
    for (const std::string& fired : trace) EXPECT_EQ(fired.rfind("DeathCoin", 0), 0u) << fired;
    EXPECT_EQ(trace.size(), 20u);
}

// ---- An elite wave in a running level ---------------------------------------

TEST_F(LootTest, AnEliteDroppingAWeaponToAPlayerWithThreeReleasesTheHoldAndTheNextWaveStarts)
{
    WriteLootTable("1,10\n2,10\n");
    GameObject* const levelObject = &level->gameObject();
    LevelController* const controller = levelObject->AddComponent<LevelController>();
    level->PlayerPrefab = Template("templates/player/Character_Player.json");
    // These names go into the same list as the weapon events the base fixture records, so one
    // comparison can check the order across both.
    for (const std::string_view name : {EventNames::EnterNextWave, EventNames::FinishWave}) {
        const std::string key(name);
        EventManager::StartListening(name, EventManager::Listener(std::function<void()>(
                                               [this, key] { events.push_back(key); })));
    }

    // The elite: its coins and its weapon drop from the game's loot shooters.
    GameObject* const elite = GameObject::CreatePrototype("Elite");
    // A failed ASSERT returns from the test at once; the destructor removes the prototype on that
    // path too.
    struct Holder {
        GameObject* p;
        ~Holder() { GameObject::DestroyPrototype(p); }
    } holder{elite};
    Character* const character = elite->AddComponent<Character>();
    character->ID = 6;
    character->Team = Character::CharacterTeam::Enemy;
    elite->AddComponent<EnemyHealth>()->IsElite = true;
    CharacterLoot* const loot = elite->AddComponent<CharacterLoot>();
    GameObject* const coins = GameObject::Create("DeathCoin", &elite->transform());
    coins->AddComponent<SimpleShooter>()->weapon =
        AssetRef<ShooterConfigBase>(database.LoadShared<ShooterConfigBase>("templates/pickups/loot/coins.json"));
    GameObject* const drop = GameObject::Create("EliteLoot", &elite->transform());
    EquipmentShooter* const dropper = drop->AddComponent<EquipmentShooter>();
    dropper->weapon = AssetRef<ShooterConfigBase>(database.LoadShared<ShooterConfigBase>("templates/pickups/loot/weapon.json"));
    dropper->weapons = {AssetRef<WeaponConfig>(database.LoadShared<WeaponConfig>("weapons/fan.json"))};
    loot->DeathCoin = coins;
    loot->EliteLoot = drop;

    auto clip = std::make_shared<testing::AllAtOnceClip>();
    clip->TargetEnemy = TemplateRef("templates/Elite.json", elite);
    // One spawn of one group makes this single death worth the wave's whole 10 coins.
    clip->SpawnTimes = 1;
    clip->GroupCount = 1;
    clip->CountPerGroup = 1;
    clip->StartPercentage = 0.0f;
    clip->EndPercentage = 0.1f;
    clip->Interval = 100.0f;
    auto eliteWave = std::make_shared<Wave>();
    eliteWave->IsElite = true;
    eliteWave->WaveClips.emplace_back(std::shared_ptr<const WaveClip>(clip));
    const auto nextWave = std::make_shared<const Wave>();
    levelWaves->waves.emplace_back(std::shared_ptr<const Wave>(eliteWave));
    levelWaves->waves.emplace_back(nextWave);
    kept = {clip, eliteWave, nextWave};

    // This starts the level, so the player template, the waves and the elite's loot must all be in
    // place before it.
    EventManager::TriggerEvent(EventNames::EnterLevel);
    // Stops after 3000 frames, 60 s of game time at most, so a condition that never comes true
    // fails the test instead of hanging it. A condition that already holds costs no frame.
    auto runUntil = [this](const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) Tick();
        return done();
    };
    ASSERT_TRUE(runUntil([this] { return !level->CurrentEnemies.empty(); }));
    ASSERT_TRUE(controller->SpawnedElite);
    ASSERT_TRUE(level->PlayerExist());
    ASSERT_EQ(level->CurrentPlayer->GetComponent<PlayerWeapon>()->GetWeaponCount(), 3);
    // The elite falls far from the player, after its first frame.
    Character* const fighter = level->CurrentEnemies.front().Get();
    fighter->transform().SetPosition({6.0f, 6.0f, 0.0f});
    Tick();
    ASSERT_EQ(level->CurrentEnemies.size(), 1u);

    // Drops what the level's start raised, so the lists below begin with the elite's death.
    events.clear();
    fighter->GetComponent<CharacterHealth>()->SubHealth(1000000);
    EXPECT_THAT(events, ElementsAre("FinishEquipWeapon", "PickWeapon"));
    EXPECT_FALSE(controller->SpawnedElite) << "the hold flag is released";
    // A pickup marked for destruction is still found until a frame has passed, so the drop can be
    // examined here, before the next Tick.
    const std::vector<PickableEquipment*> drops = FindObjectsOfType<PickableEquipment>();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_TRUE(drops[0]->gameObject().IsDestroyRequested()) << "no drop: the upgrade screen instead";
    EXPECT_EQ(FindObjectsOfType<Coin>().size(), 10u);

    // The coins came after the drop's "FinishEquipWeapon"; they lie until the
    // upgrade screen's close raises it again and sends them to the player.
    Tick(100);
    EXPECT_EQ(level->pickableObjs.size(), 10u);
    // Still no "FinishWave": the wave does not end while the upgrade screen is open.
    EXPECT_THAT(events, ElementsAre("FinishEquipWeapon", "PickWeapon"));
    const int gold = SharedData::Gold.Value();
    // The upgrade screen's close: it closes (the game runs again), then raises "FinishEquipWeapon".
    WeaponUpgradePanel* const upgrade = FindObjectOfType<WeaponUpgradePanel>();
    ASSERT_NE(upgrade, nullptr);
    upgrade->OnClickClose();
    ASSERT_TRUE(runUntil([this] { return level->pickableObjs.empty(); }));
    EXPECT_EQ(SharedData::Gold.Value(), gold + 10);
    ASSERT_TRUE(runUntil([this] { return level->CurrentWaveIndex == 2; }));
    // The close raises the second "FinishEquipWeapon", and only after it does the wave finish and
    // the next one start.
    EXPECT_THAT(events, ElementsAre("FinishEquipWeapon", "PickWeapon", "FinishEquipWeapon", "FinishWave",
                                    "EnterNextWave"));
}

} // namespace
} // namespace game::pickup_test
