// Conditional weapon properties: each condition kind switching its bonus on
// and off as the weapon's level, gold, stars, attack and the held weapons
// change; each effect flag's function on its chain and off again; the card
// text; the designer file; and a weapon's states ending with the weapon.

#include "tests/game/Weapon/WeaponFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/log/Log.h"
#include "game/Characters/CharacterStars.h"
#include "game/Save/SharedData.h"
#include "game/Shooters/SubShooters/SubShooterData.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"
#include "game/Weapon/CPropertyEffect.h"

namespace game::weapon_test {
namespace {

using Flag = PropertyEffectEnum;
using Cond = PropertyConditions;

// Adds gold, stars and attack to the weapon fixture, the values the conditions watch. Gold is
// static and outlives a test, so it is zeroed on both ways: a leftover amount would switch a gold
// condition on at creation.
class ConditionFixture : public WeaponFixture {
public:
    ConditionFixture()
    {
        SharedData::Gold = 0;
        icon = GameObject::CreatePrototype("Icon");
        stars = player->gameObject().AddComponent<CharacterStars>();
        // No test looks at the star pictures, so one prototype fills all five slots.
        stars->Star = stars->BlueStar = stars->PurpleStar = stars->DarkStar = stars->FullStarParticles =
            TemplateRef("", icon);
        holder->InitWeapon(); // finds the attributes
        Tick();
    }
    // The weapon under test is declared after its fixture and so is gone by now, its gold handlers
    // with it, when this last change of gold is announced. The icon is a prototype the fixture
    // made and has to destroy itself.
    ~ConditionFixture()
    {
        SharedData::Gold = 0;
        GameObject::DestroyPrototype(icon);
    }

    // Builds a weapon config with the given conditional records and a plain shooter. CreateWeapon
    // on the result then makes a level 0 weapon whose Ceffects hold one state for each record, in
    // the same order.
    std::shared_ptr<const WeaponConfig> MakeConditional(const std::string& name, std::vector<WeaponConditionalProperty> records,
                                                        int type = 0)
    {
        auto config = std::make_shared<WeaponConfig>();
        config->name = name;
        config->WeaponName = name;
        config->Type = type;
        config->shooter = AssetRef<ShooterConfigBase>(std::shared_ptr<const ShooterConfigBase>(MakeShooterConfig()));
        config->conditionalProperties = std::move(records);
        // Seven upgrade entries leave room for the four Upgrade calls of the longest case.
        for (int i = 0; i < 7; ++i) config->upgradeDatas.push_back(WeaponUpgradeDatas{0});
        // Callers use the result as a temporary and drop it right after CreateWeapon; kept gives
        // the config a second owner.
        kept.push_back(config);
        return config;
    }

    GameObject* icon = nullptr;
    CharacterStars* stars = nullptr;
};

// A record that adds 5 to bullet damage, so 10 becomes 15 when it is on. Thresholds keep their
// defaults unless the caller sets them; the default for attack and for stars already holds at
// zero.
WeaponConditionalProperty DamageBonus(Cond condition, int unlockLv = 0)
{
    WeaponConditionalProperty p;
    p.propertyCondition = condition;
    p.UnlockLv = unlockLv;
    p.Effects = Flag::BulletDmg;
    p.BulletDmg = 5;
    return p;
}

// Runs each condition kind as a script: build a weapon with one record, then change the world step
// by step and check after each step that the bonus is on or off. The states must react to the
// change itself, as nothing here asks them to look again, save for the emptied slot.
TEST(ConditionalProperty, EachConditionSwitchesItsBonusOnAndOff)
{
    struct Step {
        const char* what;
        std::function<void(ConditionFixture&, Weapon&)> act;
        bool on;
    };
    struct Case {
        const char* name;
        // A function rather than a ready record, because the cannon's config has to come from the
        // fixture of the case, which does not exist yet when the table is built.
        std::function<WeaponConditionalProperty(ConditionFixture&)> record;
        bool onAtStart;
        std::vector<Step> steps;
    };
    auto upgrade = [](ConditionFixture&, Weapon& w) { w.Upgrade(); };
    // Assigning is enough: Gold tells its handlers about the new value, and so does the attack
    // value below.
    auto gold = [](int n) { return [n](ConditionFixture&, Weapon&) { SharedData::Gold = n; }; };
    auto starsTo = [](int n) { return [n](ConditionFixture& f, Weapon&) { f.stars->StarCount(n); }; };
    auto attack = [](int n) { return [n](ConditionFixture& f, Weapon&) { f.attributes->Dmg = n; }; };
    const Case cases[] = {
        {"no condition, unlocked at level 3", [](ConditionFixture&) { return DamageBonus(Cond::Null, 3); }, false,
         {{"level 1", upgrade, false}, {"level 2", upgrade, false}, {"level 3", upgrade, true}, {"level 4", upgrade, true},
          {"gold changes", gold(50), true}}},
        {"gold 100",
         [](ConditionFixture&) {
             // The threshold itself counts: 99 is off and 100 is on. Falling back to 99 must take
             // the bonus away, and 500 after 100 must not add it a second time.
             WeaponConditionalProperty p = DamageBonus(Cond::GoldCount);
             p.GoldCountCondition = 100;
             return p;
         },
         false,
         {{"99", gold(99), false}, {"100", gold(100), true}, {"a purchase to 99", gold(99), false}, {"100 again", gold(100), true},
          {"500", gold(500), true}}},
        {"3 stars",
         [](ConditionFixture&) {
             // Goes through the pickup and hit calls as well as the direct setter, since each way
             // of changing the count has to reach the state: 2 plus 3 passes the threshold, and
             // the hit takes the count below it.
             WeaponConditionalProperty p = DamageBonus(Cond::StarCount);
             p.StarCount = 3;
             return p;
         },
         false,
         {{"2", starsTo(2), false},
          {"a star pickup", [](ConditionFixture& f, Weapon&) { f.stars->AddStars(3); }, true},
          {"a hit", [](ConditionFixture& f, Weapon&) { f.stars->SubStars(); }, false},
          {"9", starsTo(9), true}}},
        {"3 stars, unlocked at level 1",
         [](ConditionFixture&) {
             // Level and stars must both be met. Three stars at level 0 do nothing; the upgrade
             // then has to look at the condition again, although the count has not changed since.
             WeaponConditionalProperty p = DamageBonus(Cond::StarCount, 1);
             p.StarCount = 3;
             return p;
         },
         false,
         {{"3 stars at level 0", starsTo(3), false}, {"level 1", upgrade, true}, {"0 stars", starsTo(0), false}}},
        {"attack 5",
         [](ConditionFixture&) {
             WeaponConditionalProperty p = DamageBonus(Cond::Attack);
             p.AttackCondition = 5;
             return p;
         },
         false,
         {{"4", attack(4), false}, {"5", attack(5), true}, {"3", attack(3), false}}},
        {"attack 0 holds at once",
         [](ConditionFixture&) { return DamageBonus(Cond::Attack); }, true, {{"1", attack(1), true}}},
        {"holding the cannon",
         [](ConditionFixture& f) {
             // The record names a config object, so the step below adds the weapon from that same
             // object, reached through the record, and not from another config that shares its
             // name.
             WeaponConditionalProperty p = DamageBonus(Cond::HoldWeapon);
             p.HoldWeaponCondition = f.MakeWeaponConfig("cannon", 1);
             return p;
         },
         false,
         {{"another weapon added", [](ConditionFixture& f, Weapon&) { f.holder->AddWeaponFromConfig(*f.MakeWeaponConfig("gun")); },
           false},
          {"the cannon added",
           [](ConditionFixture& f, Weapon& w) {
               f.holder->AddWeaponFromConfig(*w._config->conditionalProperties[0].HoldWeaponCondition);
           },
           true},
          {"the cannon's slot emptied, then weapons change",
           [](ConditionFixture& f, Weapon& w) {
               // Emptying the slot by hand goes round the holder, which therefore announces
               // nothing. The event has to be triggered here for the state to look at the slots
               // again.
               for (auto& slot : f.holder->weapons) {
                   if (slot && slot->_config.get() == w._config->conditionalProperties[0].HoldWeaponCondition.Get()) slot = nullptr;
               }
               EventManager::TriggerEvent(EventNames::ChangeWeapon);
           },
           false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case puts gold, stars, attack and held weapons back to their
        // start, so no case depends on the one before.
        ConditionFixture f;
        const std::shared_ptr<Weapon> weapon = f.MakeConditional("gun", {c.record(f)})->CreateWeapon();
        ASSERT_EQ(weapon->Ceffects.size(), 1u);
        const CPropertyEffect& state = *weapon->Ceffects[0];
        // Checks the flag, the result and the chain length together. The length shows a function
        // added twice, which would give 20 instead of 15, or one left behind after switching off.
        auto expectOn = [&](bool on, const char* when) {
            EXPECT_EQ(state.Enabled, on) << when;
            EXPECT_EQ(weapon->_shooter->DmgPropertyProcessor->ProcessData(10), on ? 15 : 10) << when;
            EXPECT_EQ(weapon->_shooter->DmgPropertyProcessor->Count(), on ? 1 : 0) << when;
        };
        expectOn(c.onAtStart, "at start");
        for (const Step& step : c.steps) {
            step.act(f, *weapon);
            expectOn(step.on, step.what);
        }
    }
}

// For each effect flag, switches a record with that single flag on and off by gold. The flag's own
// chain must give the changed value, and no other chain may gain a function.
TEST(ConditionalProperty, EachEffectPutsItsFunctionOnItsChain)
{
    struct Case {
        Flag flag;
        std::function<void(const Weapon&)> check;
    };
    ConditionFixture f;
    GameObject* const replacement = GameObject::CreatePrototype("BigShot");
    GameObject* const explosion = GameObject::CreatePrototype("Boom");
    auto subConfig = std::make_shared<ShooterConfig>();
    // Fills the values for every effect at once; the records below differ in their flags alone. An
    // effect that ignored its flag would therefore show up as an extra entry on some chain.
    WeaponConditionalProperty all;
    all.ReplaceBullet = TemplateRef("", replacement);
    all.BulletColor = Color{1.0f, 0.2f, 0.1f, 1.0f};
    all.TrailColor = Color{0.1f, 1.0f, 0.2f, 1.0f};
    all.ReplaceExp = TemplateRef("", explosion);
    all.BulletCount = 2;
    all.BulletSize = 1.5f;
    all.BulletDmg = 4;
    all.SubShooterID = 7;
    all.SubShooter = AssetRef<ShooterConfigBase>(std::shared_ptr<const ShooterConfigBase>(subConfig));
    all.BulletSpeed = 2.5f;
    all.AddAttackSpeed = 0.25f;
    SubShooterData entry;
    // Equal to SubShooterID above; the swap applies to an entry whose ID matches, so another
    // number would leave it untouched.
    entry.ID = 7;
    // Counts, damage and speed are added: 3 + 2 = 5, 10 + 4 = 14, 4 + 2.5 = 6.5. Size multiplies
    // each axis by 1.5. Attack speed shortens the cooldown: 0.8 is 1 / 1.25.
    const Case cases[] = {
        {Flag::ReplaceBullet, [&](const Weapon& w) { EXPECT_EQ(w._shooter->BulletObjProcessor->ProcessData(f.bulletTemplate), replacement); }},
        {Flag::BulletColor, [&](const Weapon& w) { EXPECT_EQ(w._shooter->BulletColorProcessor->ProcessData(Color::White()), all.BulletColor); }},
        {Flag::TrailColor, [&](const Weapon& w) { EXPECT_EQ(w._shooter->trailColorProcessor->ProcessData(Color::White()), all.TrailColor); }},
        {Flag::ReplaceExp, [&](const Weapon& w) { EXPECT_EQ(w._shooter->ExpProcessor->ProcessData(nullptr), explosion); }},
        {Flag::BulletCount, [&](const Weapon& w) { EXPECT_EQ(w._shooter->GetBulletCount(3), 5); }},
        {Flag::BulletSize, [&](const Weapon& w) { EXPECT_EQ(w._shooter->BulletSizeProcessor->ProcessData(Vector3{1, 2, 4}), (Vector3{1.5f, 3, 6})); }},
        {Flag::BulletDmg, [&](const Weapon& w) { EXPECT_EQ(w._shooter->DmgPropertyProcessor->ProcessData(10), 14); }},
        {Flag::SubShooter, [&](const Weapon& w) { EXPECT_EQ(w._shooter->subShooterData->ProcessData(entry).SubShooter.Get(), subConfig.get()); }},
        {Flag::BulletSpeed, [&](const Weapon& w) { EXPECT_EQ(w._shooter->BulletSpeedProcessor->ProcessData(4.0f), 6.5f); }},
        {Flag::AttackSpeed, [&](const Weapon& w) { EXPECT_FLOAT_EQ(w.GetCD(), 0.8f); }},
    };
    // Adds up the functions on ten chains, nine on the shooter and the cooldown chain on the
    // weapon. A total of 1, with the case's own check passing, means the function is on the right
    // chain and nowhere else.
    auto chainEntries = [](const Weapon& w) {
        const Shooter& s = *w._shooter;
        return s.BulletObjProcessor->Count() + s.BulletColorProcessor->Count() + s.trailColorProcessor->Count() +
               s.ExpProcessor->Count() + s.BulletCountPropertyProcessor->Count() + s.BulletSizeProcessor->Count() +
               s.DmgPropertyProcessor->Count() + s.subShooterData->Count() + s.BulletSpeedProcessor->Count() +
               w.CDProcessor.Count();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flag));
        WeaponConditionalProperty record = all;
        record.propertyCondition = Cond::GoldCount;
        record.GoldCountCondition = 10;
        record.Effects = c.flag;
        // Gold is enough before the weapon exists, so the bonus has to be on from creation,
        // without waiting for a change of gold.
        SharedData::Gold = 10;
        const std::shared_ptr<Weapon> weapon = f.MakeConditional("gun", {record})->CreateWeapon();
        EXPECT_EQ(chainEntries(*weapon), 1);
        c.check(*weapon);
        SharedData::Gold = 9;
        EXPECT_EQ(chainEntries(*weapon), 0);
    }
    // Every flag at once: ten functions; no flag: none, switching on and off all the same.
    for (const Flag effects : {Flag::None, Flag::ReplaceBullet | Flag::BulletColor | Flag::TrailColor | Flag::ReplaceExp |
                                               Flag::BulletCount | Flag::BulletSize | Flag::BulletDmg | Flag::SubShooter |
                                               Flag::BulletSpeed | Flag::AttackSpeed}) {
        WeaponConditionalProperty record = all;
        record.propertyCondition = Cond::GoldCount;
        record.GoldCountCondition = 10;
        record.Effects = effects;
        SharedData::Gold = 10;
        const std::shared_ptr<Weapon> weapon = f.MakeConditional("gun", {record})->CreateWeapon();
        // A record without flags still switches on and off; it merely has no function to put on a
        // chain.
        EXPECT_TRUE(weapon->Ceffects[0]->Enabled);
        EXPECT_EQ(chainEntries(*weapon), effects == Flag::None ? 0 : 10);
        SharedData::Gold = 0;
        EXPECT_FALSE(weapon->Ceffects[0]->Enabled);
        EXPECT_EQ(chainEntries(*weapon), 0);
    }
    GameObject::DestroyPrototype(replacement);
    GameObject::DestroyPrototype(explosion);
}

// Later functions on a chain overwrite the colour of earlier ones, so the order of switching on
// decides, not the order of the records in the config.
TEST(ConditionalProperty, ThePropertySwitchedOnLastDecidesTheColours)
{
    ConditionFixture f;
    WeaponConditionalProperty red;
    red.propertyCondition = Cond::GoldCount;
    red.GoldCountCondition = 10;
    red.Effects = Flag::BulletColor | Flag::TrailColor;
    red.BulletColor = red.TrailColor = Color{1, 0, 0, 1};
    WeaponConditionalProperty blue = red;
    blue.GoldCountCondition = 20;
    blue.BulletColor = blue.TrailColor = Color{0, 0, 1, 1};
    // Blue comes first in the list on purpose: if list order decided, red would win at 20 gold,
    // where blue is expected.
    const std::shared_ptr<Weapon> weapon = f.MakeConditional("gun", {blue, red})->CreateWeapon();
    const Shooter& s = *weapon->_shooter;
    SharedData::Gold = 10;
    EXPECT_EQ(s.BulletColorProcessor->ProcessData(Color::White()), (Color{1, 0, 0, 1}));
    SharedData::Gold = 20; // blue switches on after red
    EXPECT_EQ(s.BulletColorProcessor->ProcessData(Color::White()), (Color{0, 0, 1, 1}));
    EXPECT_EQ(s.trailColorProcessor->ProcessData(Color::White()), (Color{0, 0, 1, 1}));
    // Below 20 blue goes off and red, which stayed on throughout, shows again.
    SharedData::Gold = 15;
    EXPECT_EQ(s.BulletColorProcessor->ProcessData(Color::White()), (Color{1, 0, 0, 1}));
}

TEST(ConditionalProperty, TheSubShooterSwapMakesANewEntryWithoutItsId)
{
    WeaponConditionalProperty record;
    record.SubShooterID = 3;
    auto sub = std::make_shared<ShooterConfig>();
    record.SubShooter = AssetRef<ShooterConfigBase>(std::shared_ptr<const ShooterConfigBase>(sub));
    // The state is built straight from a record, with no weapon, since the swap needs only the
    // entry passed to it.
    CPropertyEffect state(record);
    SubShooterData data;
    // The ID matches the record, and the four numbers below differ from each other, so a field
    // copied into the wrong place would be noticed.
    data.ID = 3;
    data.subShooterEnum = SubShooterEnum::Interval;
    data.subShooterCondition = SubShooterCondition::EnemyExist;
    data.Interval = 0.5f;
    data.Delay = 1.5f;
    data.DisInterval = 2.0f;
    data.DmgMultiplier = 0.7f;
    const SubShooterData swapped = state.ProcessSubShooters(data);
    EXPECT_EQ(swapped.SubShooter.Get(), sub.get());
    // The new entry takes the sub-shooter from the record and the timing and conditions from the
    // old entry, but its ID is left at 0.
    EXPECT_EQ(swapped.ID, 0);
    EXPECT_EQ(swapped.subShooterEnum, SubShooterEnum::Interval);
    EXPECT_EQ(swapped.subShooterCondition, SubShooterCondition::EnemyExist);
    EXPECT_EQ(swapped.Interval, 0.5f);
    EXPECT_EQ(swapped.Delay, 1.5f);
    EXPECT_EQ(swapped.DisInterval, 2.0f);
    EXPECT_EQ(swapped.DmgMultiplier, 0.7f);
    // A second swap on the same chain no longer finds the ID.
    EXPECT_EQ(state.ProcessSubShooters(swapped).SubShooter.Get(), sub.get());
    EXPECT_EQ(state.ProcessSubShooters(swapped).ID, 0);
    // An ID that does not match passes through as it came: still 4, and still without a
    // sub-shooter.
    data.ID = 4;
    EXPECT_EQ(state.ProcessSubShooters(data).SubShooter.Get(), nullptr);
    EXPECT_EQ(state.ProcessSubShooters(data).ID, 4);
}

// A record that is still locked shows its unlock level and nothing else. Once unlocked it shows
// its description with the condition under it, and an empty small line when there is no condition.
TEST(ConditionalProperty, TheCardText)
{
    ConditionFixture f;
    const std::shared_ptr<const WeaponConfig> cannon = f.MakeWeaponConfig("加农炮", 1);
    struct Case {
        Cond condition;
        int unlockLv;
        const char* text;
    };
    const Case cases[] = {
        {Cond::Attack, 0, "<color=\"white\">双发\n<size=24>(攻击到达6)\n</size></color>"},
        {Cond::HoldWeapon, 0, "<color=\"white\">双发\n<size=24>(持有加农炮激活)\n</size></color>"},
        {Cond::GoldCount, 0, "<color=\"white\">双发\n<size=24>(持有120金币激活)\n</size></color>"},
        {Cond::StarCount, 0, "<color=\"white\">双发\n<size=24>(持有4星激活)\n</size></color>"},
        {Cond::Null, 0, "<color=\"white\">双发\n<size=24>\n</size></color>"},
        {Cond::GoldCount, 2, "<sprite=0>2级解锁"},
        {Cond::Null, 7, "<sprite=0>7级解锁"},
    };
    for (const Case& c : cases) {
        // Every threshold is filled in for each case, so the wording depends on the condition kind
        // alone. The weapon stays at level 0, which leaves the records with an unlock level of 2
        // and 7 locked.
        WeaponConditionalProperty p;
        p.propertyCondition = c.condition;
        p.UnlockLv = c.unlockLv;
        p.AttackCondition = 6;
        p.HoldWeaponCondition = cannon;
        p.GoldCountCondition = 120;
        p.StarCount = 4;
        p.Desc = "双发";
        const std::shared_ptr<Weapon> weapon = f.MakeConditional("gun", {p})->CreateWeapon();
        EXPECT_EQ(weapon->Ceffects[0]->GetDesc(), c.text);
    }
}

// A weapon's end must take its states off everything they hooked into: the damage chain and the
// notices for gold, attack and stars.
TEST(ConditionalProperty, AWeaponsStatesEndWithIt)
{
    ConditionFixture f;
    // Gold and attack are compared with a count taken beforehand, so other listeners do no harm.
    // The star notice is compared with plain numbers and must have no other listener.
    const std::size_t goldListeners = SharedData::Gold.HandlerCount();
    const std::size_t attackListeners = f.attributes->Dmg.HandlerCount();
    WeaponConditionalProperty p = DamageBonus(Cond::GoldCount);
    p.GoldCountCondition = 5;
    std::shared_ptr<Weapon> weapon = f.MakeConditional("gun", {p, DamageBonus(Cond::StarCount)})->CreateWeapon();
    // Two states add two handlers to each notice, although one record is about gold and the other
    // about stars: a state listens to each of the three whatever its condition is.
    EXPECT_EQ(SharedData::Gold.HandlerCount(), goldListeners + 2);
    EXPECT_EQ(f.attributes->Dmg.HandlerCount(), attackListeners + 2);
    EXPECT_EQ(f.stars->StarCountChanged.Count(), 2);
    SharedData::Gold = 5;
    // A second owner keeps the shooter alive past its weapon, so that its chain can be read after
    // the states are gone. The count is 2 because the star record, with its default threshold, is
    // on from the start.
    const std::shared_ptr<Shooter> shooter = weapon->_shooter;
    EXPECT_EQ(shooter->DmgPropertyProcessor->Count(), 2);

    weapon.reset();
    EXPECT_EQ(shooter->DmgPropertyProcessor->Count(), 0);
    EXPECT_EQ(SharedData::Gold.HandlerCount(), goldListeners);
    EXPECT_EQ(f.attributes->Dmg.HandlerCount(), attackListeners);
    EXPECT_EQ(f.stars->StarCountChanged.Count(), 0);
    // Nothing reaches the gone states.
    SharedData::Gold = 0;
    // Each of these changes would call into a destroyed state if a handler had been left behind.
    f.stars->StarCount(2);
    f.attributes->Dmg = 3;
    EventManager::TriggerEvent(EventNames::ChangeWeapon);
}

// Effects may be written as a list of names or as a number. 132 is 128 + 4, the flags for bullet
// colour and bullet damage; an entry with no fields gets neutral values, such as size 1 and white.
TEST(ConditionalPropertyLoad, EffectsByNameOrSumAndBadValuesRefused)
{
    AssetDatabase db(std::filesystem::path(GAME_SOURCE_DIR) / "assets");
    const auto config = db.LoadFromText<WeaponConfig>(R"({
      "shooter": "weapons/shooters/blaster.json",
      "conditionalProperties": [
        { "propertyCondition": "HoldWeapon", "HoldWeaponCondition": "weapons/fan.json", "UnlockLv": 2,
          "Effects": ["BulletColor", "AttackSpeed"], "BulletColor": [1, 0, 0, 1], "AddAttackSpeed": 0.5, "Desc": "快" },
        { "Effects": 132 },
        { } ] })", "assets/weapons/test.json");
    // The message reads the first error only when there is one, so a null result without errors
    // does not index an empty list.
    ASSERT_NE(config, nullptr) << (db.HasErrors() ? db.Errors()[0].what() : "");
    ASSERT_EQ(config->conditionalProperties.size(), 3u);
    const WeaponConditionalProperty& a = config->conditionalProperties[0];
    EXPECT_EQ(a.propertyCondition, Cond::HoldWeapon);
    // The reference must lead to the very object the database returns for that path, not to a
    // second copy, since held weapons are matched by config.
    EXPECT_EQ(a.HoldWeaponCondition.Get(), db.Load<WeaponConfig>("weapons/fan.json"));
    EXPECT_EQ(a.UnlockLv, 2);
    EXPECT_EQ(a.Effects, Flag::BulletColor | Flag::AttackSpeed);
    EXPECT_EQ(a.AddAttackSpeed, 0.5f);
    EXPECT_EQ(a.Desc, "快");
    EXPECT_EQ(config->conditionalProperties[1].Effects, Flag::BulletColor | Flag::BulletDmg);
    const WeaponConditionalProperty& d = config->conditionalProperties[2];
    EXPECT_EQ(d.propertyCondition, Cond::Null);
    EXPECT_EQ(d.Effects, Flag::None);
    EXPECT_EQ(d.BulletSize, 1.0f);
    EXPECT_EQ(d.BulletColor, Color::White());

    // A refused entry, the place the error must point to and a piece of text its reason must
    // contain.
    struct Bad {
        const char* entry;
        const char* pointer;
        const char* reason;
    };
    // The reasons have to help whoever edits the file: the refused -1 is quoted, and the unknown
    // condition "Gold" is answered with text that includes the valid name GoldCount.
    const Bad bad[] = {
        {R"({ "Effects": ["BulletColour"] })", "/conditionalProperties/0/Effects", "effect name"},
        {R"({ "Effects": 3 })", "/conditionalProperties/0/Effects", "not a sum of effect flags"},
        {R"({ "Effects": "BulletDmg" })", "/conditionalProperties/0/Effects", "list of effect names"},
        {R"({ "AddAttackSpeed": -1 })", "/conditionalProperties/0/AddAttackSpeed", "-1"},
        {R"({ "propertyCondition": "Gold" })", "/conditionalProperties/0/propertyCondition", "GoldCount"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.entry);
        // A new database for each entry starts with no errors, so HasErrors speaks for this entry
        // alone. The capture is in place before the load because errors are expected here.
        AssetDatabase fresh(std::filesystem::path(GAME_SOURCE_DIR) / "assets");
        LogCapture quiet;
        const std::string text = std::string(R"({ "conditionalProperties": [ )") + b.entry + " ] }";
        EXPECT_EQ(fresh.LoadFromText<WeaponConfig>(text, "assets/weapons/bad.json"), nullptr);
        ASSERT_TRUE(fresh.HasErrors());
        const AssetError& error = fresh.Errors().back();
        EXPECT_EQ(error.Pointer(), b.pointer);
        EXPECT_NE(error.Reason().find(b.reason), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace game::weapon_test
