// Random weapon properties: each roll's rarity, kind and value range from the
// configuration and the range table, the card text of each kind, each kind's
// one function on one chain (gone when the properties change), and a weapon's
// properties staying in step with their effects through every edit.

#include "tests/game/Weapon/PropertyFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "game/Weapon/WeaponPropertyConfig.h"
#include "game/Weapon/WeaponPropertyEffect.h"

namespace game::weapon_test {
namespace {

using Type = WeaponProperty::PropertyType;
using Level = WeaponProperty::PropertyLevel;

// The value field of a record's current kind.
float ValueOf(const WeaponProperty& p)
{
    // A record can still hold values from kinds it had before, so the field has to be chosen by
    // the current kind. Null has no field and falls through to 0.
    switch (p.type) {
    case Type::AttackUp: return p.AttackUpMultiplier;
    case Type::HitRecover: return p.HitRecovertMultiplier;
    case Type::AttackSpeed: return p.AttackCDSub;
    case Type::AddBulletCount: return static_cast<float>(p.AddBulletCount);
    case Type::AddBulletSpeed: return p.BulletSpeed;
    case Type::Null: break;
    }
    return 0.0f;
}

// Every function a weapon's properties could have put on its chains.
int PropertyFunctionsOnChains(const Weapon& w)
{
    // The sum tells how many functions there are, not where they sit; tests that care about the
    // chain also run a value through it.
    return w._shooter->BulletCountPropertyProcessor->Count() + w.CDProcessor.Count() +
           w._shooter->HitRecoverRateProcessor->Count() + w._shooter->DmgPropertyProcessor->Count() +
           w._shooter->BulletSpeedProcessor->Count();
}

TEST(PropertyRoll, EachKindDrawsItsValueFromItsRowOfTheRangeTable)
{
    struct Case {
        Type kind;
        float min;
        float max;
        std::set<float> only; // when not empty: exactly these values come out
    };
    const Case cases[] = {
        {Type::AttackUp, 0.1f, 0.3f, {}},
        {Type::HitRecover, 0.02f, 0.08f, {}},
        {Type::AttackSpeed, 0.05f, 0.2f, {}},
        {Type::AddBulletCount, 1.0f, 3.0f, {1.0f, 2.0f}}, // never 3
        {Type::AddBulletSpeed, 1.0f, 4.0f, {}},           // row 5, not the unused row 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumText(c.kind));
        // The base fixture seeds Random with a fixed number, so the 300 draws repeat on every run
        // and the spread checks below can't pass one time and fail the next.
        PropertyFixture f(OnlyKind(c.kind, "advanced"));
        std::set<float> seen;
        WeaponProperty p;
        for (int i = 0; i < 300; ++i) {
            p.GetRandomProperty();
            ASSERT_EQ(p.type, c.kind);
            ASSERT_EQ(p.Lv, Level::advanced);
            const float v = ValueOf(p);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            seen.insert(v);
        }
        // Whole-number kinds have few outcomes and are compared exactly; the others are judged by
        // their spread.
        if (!c.only.empty()) {
            EXPECT_EQ(seen, c.only);
        } else {
            EXPECT_GT(seen.size(), 100u) << "a spread of values, not one";
            // The lowest draw must fall in the bottom tenth of the range and the highest in the
            // top tenth. For AttackUp, 0.1 to 0.3, that means below 0.12 and above 0.28.
            EXPECT_LT(*seen.begin(), c.min + (c.max - c.min) * 0.1f);
            EXPECT_GT(*seen.rbegin(), c.max - (c.max - c.min) * 0.1f);
        }
    }
}

TEST(PropertyRoll, BulletCountRangesAreTruncatedToWholeBullets)
{
    struct Case {
        const char* row;
        std::set<int> values;
    };
    // Both ends lose their fraction before the draw, and the upper end is left out: 1.9 to 2.9
    // becomes 1 to 2, which yields only 1. Equal ends give that value, and 0 to 4 gives 0 through
    // 3.
    const Case cases[] = {{"1.9,2.9", {1}}, {"2,2", {2}}, {"0,4", {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The other rows are filler that keeps the bullet count row at ID 4, where the roll looks
        // for it.
        const std::string csv = std::string("ID,Property,Min,Max\n1,a,0,0\n2,b,0,0\n3,c,0,0\n4,Count,") + c.row + "\n5,e,0,0\n6,f,0,0\n";
        PropertyFixture f(OnlyKind(Type::AddBulletCount), csv);
        std::set<int> seen;
        WeaponProperty p;
        for (int i = 0; i < 200; ++i) {
            p.GetRandomProperty();
            seen.insert(p.AddBulletCount);
        }
        // Set equality checks both directions: no value outside the expected ones, and none of
        // them missing after 200 rolls.
        EXPECT_EQ(seen, c.values);
    }
}

TEST(PropertyRoll, TheRarityPicksThePoolAndItsOddsFollowTheWeights)
{
    // Each level's pool holds one kind of its own, so the kind shows the level.
    const std::string config = R"({
      "LvRandomDatas": [ { "weight": 6, "Obj": "Ordinary" }, { "weight": 3, "Obj": "advanced" }, { "weight": 1, "Obj": "legendary" } ],
      "OrdinaryPool": { "LvPoolDatas": [ { "Obj": "AttackUp" } ] },
      "AdvancedPool": { "LvPoolDatas": [ { "Obj": "AttackSpeed" } ] },
      "LegendaryPool": { "LvPoolDatas": [ { "Obj": "AddBulletCount" } ] } })";
    PropertyFixture f(config);
    // Indexed by the level's enum number, so it relies on Ordinary, advanced and legendary being
    // 0, 1 and 2.
    int counts[3] = {0, 0, 0};
    WeaponProperty p;
    for (int i = 0; i < 3000; ++i) {
        p.GetRandomProperty();
        const Type expected = p.Lv == Level::Ordinary ? Type::AttackUp
                              : p.Lv == Level::advanced ? Type::AttackSpeed
                                                         : Type::AddBulletCount;
        ASSERT_EQ(p.type, expected);
        ++counts[static_cast<int>(p.Lv)];
    }
    // Weights 6, 3 and 1 out of 10 give 1800, 900 and 300 of 3000 rolls. The margins are roughly
    // four standard deviations (about 27, 25 and 16), wide enough for chance but too narrow for
    // swapped or ignored weights.
    EXPECT_NEAR(counts[0], 1800, 120);
    EXPECT_NEAR(counts[1], 900, 100);
    EXPECT_NEAR(counts[2], 300, 60);
}

TEST(PropertyRoll, AnEmptyPoolGivesANullPropertyAndAMissingConfigurationRollsNothing)
{
    {
        PropertyFixture f(SingleLevelConfig("legendary", "[]"));
        WeaponProperty p;
        // Filled in beforehand so that the Null below must come from the roll and not from a fresh
        // record.
        p.AddBulletCount = 2;
        p.type = Type::AddBulletCount;
        p.GetRandomProperty();
        EXPECT_EQ(p.type, Type::Null);
        // The rarity is still set although its pool had nothing to offer.
        EXPECT_EQ(p.Lv, Level::legendary);
        EXPECT_EQ(p.GetPropertyDesc(), "Null");
    }
    {
        // An empty text makes the fixture write no configuration file at all, unlike the case
        // above, where the file exists but its pools are empty.
        PropertyFixture f("");
        WeaponProperty p;
        p.type = Type::AttackUp;
        p.AttackUpMultiplier = 0.2f;
        LogCapture log;
        p.GetRandomProperty();
        // A missing configuration is reported at Info level, and the roll leaves the record's kind
        // and value as they were.
        EXPECT_TRUE(log.Contains(LogLevel::Info, "NoWeaponConfig."));
        EXPECT_EQ(p.type, Type::AttackUp);
        EXPECT_EQ(p.AttackUpMultiplier, 0.2f);
    }
}

TEST(PropertyRoll, TheShippedConfigurationAndTableRollEveryKindWithinItsRange)
{
    // The game's own files: assets/Resources/Properties and assets/StreamingAssets.
    ShippedProperties shipped;
    // The path is relative to a Resources folder and has no extension; it is found through the
    // database that ShippedProperties has just made current.
    const WeaponPropertyConfig* const config = Resources::Load<WeaponPropertyConfig>("Properties/WeaponPropertyConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(shipped.database.HasErrors());
    // An empty pool would turn some rolls into Null, which the exact set of kinds at the end
    // doesn't allow.
    for (const Level level : {Level::Ordinary, Level::advanced, Level::legendary}) {
        ASSERT_NE(config->Pool(level), nullptr);
        EXPECT_FALSE(config->Pool(level)->LvPoolDatas.empty());
    }
    std::set<Type> kinds;
    std::set<Level> levels;
    // No weapon fixture exists here to seed the generator, so the test does it to keep its 2000
    // rolls repeatable.
    Random::InitState(7u);
    WeaponProperty p;
    for (int i = 0; i < 2000; ++i) {
        p.GetRandomProperty();
        kinds.insert(p.type);
        levels.insert(p.Lv);
        // The enum number doubles as the table ID except for AddBulletSpeed, which reads ID 6
        // because ID 5 is a row no kind uses.
        const auto [min, max] = WeaponProperty::ReadWeaponPropertyRangeFile(p.type == Type::AddBulletSpeed ? 6 : static_cast<int>(p.type));
        if (p.type == Type::AddBulletCount) {
            // Bullet counts follow the truncated ends with the upper one excluded, hence LT here
            // and LE for the other kinds.
            EXPECT_GE(p.AddBulletCount, static_cast<int>(min));
            EXPECT_LT(p.AddBulletCount, static_cast<int>(max));
        } else {
            EXPECT_GE(ValueOf(p), min);
            EXPECT_LE(ValueOf(p), max);
        }
    }
    EXPECT_EQ(kinds, (std::set<Type>{Type::AttackUp, Type::HitRecover, Type::AttackSpeed, Type::AddBulletCount, Type::AddBulletSpeed}));
    EXPECT_EQ(levels.size(), 3u);
}

TEST(PropertyText, EachKindsCardText)
{
    struct Case {
        Type kind;
        float value;
        const char* text;
    };
    // Fractions are shown as whole percentages, so 12.345 becomes 1234.5 and then 1,235. Count and
    // speed are plain amounts, and a speed of 2.0 drops its decimal part.
    const Case cases[] = {
        {Type::AttackUp, 0.15f, "攻击力 +15%"},
        {Type::AttackUp, 0.125f, "攻击力 +13%"},   // halves away from zero
        {Type::AttackUp, 12.345f, "攻击力 +1,235%"}, // digit groups
        {Type::HitRecover, 0.05f, "吸血 +5%"},
        {Type::AttackSpeed, 0.2f, "攻击间隔 -20%"},
        {Type::AddBulletCount, 2.0f, "子弹数量 +2"},
        {Type::AddBulletSpeed, 1.5f, "子弹速度 +1.5"},
        {Type::AddBulletSpeed, 2.0f, "子弹速度 +2"},
        {Type::Null, 0.0f, "Null"},
    };
    for (const Case& c : cases) {
        WeaponProperty p;
        p.type = c.kind;
        // Filling every field lets one table serve all kinds. The record after the loop holds
        // different values in its fields and so shows that the text follows the kind.
        p.AttackUpMultiplier = p.HitRecovertMultiplier = p.AttackCDSub = p.BulletSpeed = c.value;
        p.AddBulletCount = static_cast<int>(c.value);
        EXPECT_EQ(p.GetPropertyDesc(), c.text);
    }
    // A record re-rolled to another kind keeps the old kind's value but shows its new kind.
    WeaponProperty p;
    p.type = Type::AddBulletCount;
    p.AddBulletCount = 2;
    p.type = Type::AttackUp;
    p.AttackUpMultiplier = 0.3f;
    EXPECT_EQ(p.GetPropertyDesc(), "攻击力 +30%");
    EXPECT_EQ(p.AddBulletCount, 2);
}

TEST(PropertyEffect, EachKindPutsOneFunctionOnItsChainAndTakesItOffAgain)
{
    struct Case {
        Type kind;
        float value;
        int bulletCount;   // a burst of 1
        float cd;          // interval 1
        float lifeSteal;   // from 0
        int damage10;      // damage 10
        int damage14;      // damage 14
        float speed;       // speed 4
    };
    // Each row changes one result and leaves the others at their base. Damage 10 and 14 are chosen
    // for the rounding: 12.5 gives 12 and 17.5 gives 18 only when halves go to the even number;
    // rounding up would give 13, cutting off would give 17. The Null row carries a 9 in every
    // field to show that values without a kind have no effect.
    const Case cases[] = {
        {Type::AddBulletCount, 2.0f, 3, 1.0f, 0.0f, 10, 14, 4.0f},
        {Type::AttackSpeed, 0.2f, 1, 0.8f, 0.0f, 10, 14, 4.0f},
        {Type::HitRecover, 0.1f, 1, 1.0f, 0.1f, 10, 14, 4.0f},
        {Type::AttackUp, 0.25f, 1, 1.0f, 0.0f, 12, 18, 4.0f}, // 12.5 and 17.5 to even
        {Type::AddBulletSpeed, 1.5f, 1, 1.0f, 0.0f, 10, 14, 5.5f},
        {Type::Null, 9.0f, 1, 1.0f, 0.0f, 10, 14, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumText(c.kind));
        // A new world and weapon for each kind, so the chains start without functions from the row
        // before.
        WeaponFixture f;
        const std::shared_ptr<Weapon> weapon = f.MakeWeaponConfig("gun")->CreateWeapon();
        auto property = std::make_shared<WeaponProperty>();
        property->type = c.kind;
        property->AttackUpMultiplier = property->HitRecovertMultiplier = property->AttackCDSub = property->BulletSpeed = c.value;
        property->AddBulletCount = static_cast<int>(c.value);
        // Applies the effect as well as storing the record; no separate UpdatePropertyEffect call
        // is needed.
        weapon->IsolateProperty(property);
        const Shooter& s = *weapon->_shooter;
        EXPECT_EQ(s.GetBulletCount(1), c.bulletCount);
        EXPECT_FLOAT_EQ(weapon->GetCD(), c.cd);
        EXPECT_FLOAT_EQ(s.HitRecoverRateProcessor->ProcessData(0.0f), c.lifeSteal);
        EXPECT_EQ(s.DmgPropertyProcessor->ProcessData(10), c.damage10);
        EXPECT_EQ(s.DmgPropertyProcessor->ProcessData(14), c.damage14);
        EXPECT_FLOAT_EQ(s.BulletSpeedProcessor->ProcessData(4.0f), c.speed);
        // Together with the values above this rules out a second function on some other chain that
        // happens to change nothing.
        EXPECT_EQ(PropertyFunctionsOnChains(*weapon), c.kind == Type::Null ? 0 : 1);

        // Forgetting the record is not enough: its function has to leave the chain too, or the old
        // bonus would live on without a property.
        weapon->RemoveAllProperty();
        EXPECT_EQ(PropertyFunctionsOnChains(*weapon), 0);
        EXPECT_EQ(s.GetBulletCount(1), 1);
        EXPECT_EQ(s.DmgPropertyProcessor->ProcessData(10), 10);
    }
}

TEST(PropertyEffect, PropertiesOfOneWeaponStackInTheOrderGained)
{
    WeaponFixture f;
    const std::shared_ptr<Weapon> weapon = f.MakeWeaponConfig("gun")->CreateWeapon();
    // Writes the value to both fields; the kind decides which one counts.
    auto make = [](Type kind, float value) {
        auto p = std::make_shared<WeaponProperty>();
        p->type = kind;
        p->AttackCDSub = p->AttackUpMultiplier = value;
        return p;
    };
    // Filling the list directly bypasses the weapon's own edit methods, so nothing is on the
    // chains until the call below. The two damage bonuses also tell rounding per step from
    // rounding once: 10 * 1.25 * 1.25 is 15.625, which would end as 16.
    weapon->_properties = {make(Type::AttackSpeed, 0.2f), make(Type::AttackSpeed, 0.1f), make(Type::AttackUp, 0.25f),
                           make(Type::AttackUp, 0.25f)};
    weapon->UpdatePropertyEffect();
    // The cuts multiply, 1 * 0.8 * 0.9 = 0.72; adding them up would give 0.7.
    EXPECT_FLOAT_EQ(weapon->GetCD(), 0.72f);
    // 10 -> 12.5 -> 12, then 12 -> 15: each takes its own nearest integer.
    EXPECT_EQ(weapon->_shooter->DmgPropertyProcessor->ProcessData(10), 15);
    // Properties of the same kind are not merged: four records mean four functions.
    EXPECT_EQ(PropertyFunctionsOnChains(*weapon), 4);
}

// After every edit: one applied effect per property, holding that property, and
// exactly one function on the chains per property that has a kind.
void ExpectInStep(const Weapon& w)
{
    // Protects the indexing below. A fatal failure inside a helper leaves only the helper, so the
    // calling test still runs on.
    ASSERT_EQ(w.effects.size(), w._properties.size());
    int applied = 0;
    for (std::size_t i = 0; i < w._properties.size(); ++i) {
        ASSERT_NE(w.effects[i], nullptr);
        // Compares pointers: the effect must hold this very record, since a copy with equal values
        // would miss later re-rolls.
        EXPECT_EQ(w.effects[i]->property, w._properties[i]);
        // A Null property still has an effect object in its place, but that effect puts nothing on
        // a chain.
        if (w._properties[i]->type != Type::Null) ++applied;
    }
    EXPECT_EQ(PropertyFunctionsOnChains(w), applied);
}

TEST(PropertyEffect, EveryEditKeepsTheEffectsInStepWithTheProperties)
{
    // The rolls read the current database, so it must be in place before the first
    // AddRandomProperty, and being declared first it also outlives the weapon.
    ShippedProperties shipped;
    WeaponFixture f;
    const std::shared_ptr<Weapon> weapon = f.MakeWeaponConfig("gun")->CreateWeapon();
    for (int i = 0; i < 3; ++i) {
        weapon->AddRandomProperty();
        ExpectInStep(*weapon);
    }
    // Fatal because held[1] and the first property are used below without further checks.
    ASSERT_EQ(weapon->_properties.size(), 3u);
    std::set<std::string> texts;
    // This copy shares the records: it allows the identity check after each re-roll and keeps
    // held[1] alive once the weapon has dropped it.
    const std::vector<std::shared_ptr<WeaponProperty>> held = weapon->_properties;
    for (int i = 0; i < 40; ++i) {
        weapon->RandAllProperty();
        // Comparing vectors of shared_ptr compares addresses, so new records with the same
        // contents would fail.
        EXPECT_EQ(weapon->_properties, held) << "the same records, rolled again in place";
        ExpectInStep(*weapon);
        texts.insert(weapon->_properties[0]->GetPropertyDesc());
    }
    EXPECT_GT(texts.size(), 5u) << "re-rolls change kinds and values";

    // Takes out the middle one, so the effect of the last record has to move up with it to stay at
    // the matching index.
    weapon->RemoveProperty(held[1]);
    ExpectInStep(*weapon);
    // The weapon no longer holds this record, so isolating has to bring it back as well as clear
    // the rest.
    weapon->IsolateProperty(held[1]);
    ExpectInStep(*weapon);
    weapon->RemoveAllProperty();
    ExpectInStep(*weapon);
    // ExpectInStep would also accept records that were left behind along with their functions; the
    // plain zero does not.
    EXPECT_EQ(PropertyFunctionsOnChains(*weapon), 0);
}

TEST(PropertyEffect, ReRollingAWeaponWithoutPropertiesGainsSomeAtTheChainedOdds)
{
    ShippedProperties shipped;
    WeaponFixture f;
    const auto config = f.MakeWeaponConfig("gun");
    // Indexed by the number of properties gained, from none to three. Four slots suffice only
    // while a re-roll of an empty weapon gains at most three.
    int gained[4] = {0, 0, 0, 0};
    constexpr int kRuns = 4000;
    for (int i = 0; i < kRuns; ++i) {
        // A fresh weapon for each run, because the chance of gaining applies to one without
        // properties; one that has some gets them re-rolled in place.
        const std::shared_ptr<Weapon> weapon = config->CreateWeapon();
        weapon->RandAllProperty();
        ExpectInStep(*weapon);
        ++gained[weapon->_properties.size()];
    }
    // None in half; one in 1/2 * 3/4; two in 1/2 * 1/4 * 9/10; three in 1/80.
    EXPECT_NEAR(gained[0], kRuns / 2, 150);
    // The chances in turn are 1/2 for a first, 1/4 for a second and 1/10 for a third. Over 4000
    // runs this makes 2000, 1500, 450 and 50, which add up to the whole.
    EXPECT_NEAR(gained[1], kRuns * 3 / 8, 150);
    EXPECT_NEAR(gained[2], kRuns * 9 / 80, 80);
    EXPECT_NEAR(gained[3], kRuns / 80, 30);
}

TEST(PropertyEffect, BulletsFiredCarryTheProperties)
{
    PropertyFixture f(OnlyKind(Type::AddBulletCount));
    f.AddEnemy();
    const std::shared_ptr<Weapon> weapon = f.MakeWeaponConfig("gun")->CreateWeapon();
    auto count = std::make_shared<WeaponProperty>();
    count->type = Type::AddBulletCount;
    count->AddBulletCount = 2;
    auto steal = std::make_shared<WeaponProperty>();
    steal->type = Type::HitRecover;
    steal->HitRecovertMultiplier = 0.1f;
    weapon->_properties = {count, steal};
    // The list was set by hand, so the chains must be rebuilt before the shot.
    weapon->UpdatePropertyEffect();
    // Five frames are 1.25 s, past the weapon's cool-down of 1 s.
    f.Tick(5);
    ASSERT_TRUE(weapon->TryAttack());
    f.Tick(2); // this pattern waits a frame between bullets
    const std::vector<DMG*> bullets = f.Bullets();
    ASSERT_EQ(bullets.size(), 3u); // a burst of 1 plus 2
    // Bullets two and three leave in later frames than the first, and they must carry the same
    // rate.
    for (const DMG* b : bullets) EXPECT_FLOAT_EQ(b->HitRecoverRate, 0.1f);
}

TEST(PropertyEffect, AWeaponThatGoesTakesItsFunctionsOffTheShootersChains)
{
    WeaponFixture f;
    // Not const, unlike in the other tests, since the weapon has to be released halfway through.
    std::shared_ptr<Weapon> weapon = f.MakeWeaponConfig("gun")->CreateWeapon();
    auto p = std::make_shared<WeaponProperty>();
    p->type = Type::AttackUp;
    p->AttackUpMultiplier = 1.0f;
    weapon->IsolateProperty(p);
    const std::shared_ptr<Shooter> shooter = weapon->_shooter; // a running burst keeps it
    ASSERT_EQ(shooter->DmgPropertyProcessor->Count(), 1);
    // Drops the test's hold on the weapon while the shooter lives on. Functions left behind would
    // keep changing the damage of a burst still running: with a multiplier of 1.0, 10 would come
    // out as 20.
    weapon.reset();
    EXPECT_EQ(shooter->DmgPropertyProcessor->Count(), 0);
    EXPECT_EQ(shooter->DmgPropertyProcessor->ProcessData(10), 10);
}

} // namespace
} // namespace game::weapon_test
