// A weapon fires its shooter when more than its cool-down has passed on the
// game clock and an enemy is registered; its level rises to MaxLv and each
// level adds its own row's damage bonus to every later bullet.

#include "tests/game/Weapon/WeaponFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace game::weapon_test {
namespace {

float QuarterOf(float cd) { return cd * 0.25f; }

// Frames (from 1) in which TryAttack fired, over `frames` frames; checks that
// each shot's first bullet exists when TryAttack returns.
std::vector<int> FiringFrames(WeaponFixture& f, Weapon& weapon, int frames)
{
    std::vector<int> fired;
    for (int i = 0; i < frames; ++i) {
        f.Tick();
        const int before = f.BulletCount();
        if (weapon.TryAttack()) {
            fired.push_back(f.frame);
            EXPECT_EQ(f.BulletCount(), before + 1) << "frame " << f.frame;
            EXPECT_EQ(weapon.LastAttackTime, Time::TimeSinceStart());
        } else {
            EXPECT_EQ(f.BulletCount(), before) << "frame " << f.frame;
        }
    }
    return fired;
}

TEST(WeaponFiring, MoreThanTheCoolDownMustHavePassed)
{
    struct Case {
        float interval;
        std::vector<int> frames; // 0.25 s each: a shot exactly one cool-down after the last does not fire
    };
    const Case cases[] = {
        {1.0f, {5, 10, 15}},
        {0.5f, {3, 6, 9, 12, 15}},
        {0.25f, {2, 4, 6, 8, 10, 12, 14, 16}},
        {0.3f, {2, 4, 6, 8, 10, 12, 14, 16}},
        {4.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        WeaponFixture f;
        f.AddEnemy();
        const std::shared_ptr<Weapon> weapon = f.MakeWeaponConfig("gun", 0, c.interval)->CreateWeapon();
        ASSERT_NE(weapon, nullptr);
        EXPECT_EQ(weapon->GetCD(), c.interval);
        EXPECT_EQ(FiringFrames(f, *weapon, 16), c.frames);
    }
}

TEST(WeaponFiring, FollowsTheSinglePrecisionClockAtFixedFrames)
{
    // 0.02 s frames do not add up exactly; the weapon compares in float on the
    // engine's own clock: first shot on the first frame past 1 s, then each
    // frame more than 1 s after the last shot.
    WeaponFixture f;
    f.AddEnemy();
    const std::shared_ptr<Weapon> weapon = f.MakeWeaponConfig("gun", 0, 1.0f)->CreateWeapon();
    std::vector<int> expected;
    std::vector<int> fired;
    float last = 0.0f;
    for (int frame = 1; frame <= 160; ++frame) {
        f.world.Tick(0.02f);
        const float now = Time::TimeSinceStart();
        if (now - last > 1.0f) {
            expected.push_back(frame);
            last = now;
        }
        if (weapon->TryAttack()) fired.push_back(frame);
    }
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(fired, expected);
    EXPECT_GE(expected[0], 50);
    EXPECT_LE(expected[0], 51);
}

TEST(WeaponFiring, WaitsForAnEnemyThenFiresAtOnce)
{
    WeaponFixture f;
    const std::shared_ptr<Weapon> weapon = f.MakeWeaponConfig("gun", 0, 1.0f)->CreateWeapon();
    EXPECT_TRUE(FiringFrames(f, *weapon, 8).empty()); // 2 s without an enemy
    EXPECT_EQ(weapon->LastAttackTime, 0.0f);
    EXPECT_EQ(f.BulletCount(), 0);

    Character* const enemy = f.AddEnemy();
    EXPECT_EQ(FiringFrames(f, *weapon, 1), std::vector<int>{9}); // the cool-down had long passed

    // Once the enemy is gone from the registry the weapon holds its fire again.
    Destroy(&enemy->gameObject());
    f.Tick(); // the destroy takes effect
    f.Tick(); // the registry drops the entry
    EXPECT_TRUE(f.level->CurrentEnemies.empty());
    EXPECT_TRUE(FiringFrames(f, *weapon, 12).empty());
}

TEST(WeaponFiring, TheCoolDownChainIsFoldedAtEveryAttempt)
{
    WeaponFixture f;
    f.AddEnemy();
    const std::shared_ptr<Weapon> weapon = f.MakeWeaponConfig("gun", 0, 1.0f)->CreateWeapon();
    ASSERT_EQ(FiringFrames(f, *weapon, 5), std::vector<int>{5}); // at 1.25 s
    EXPECT_TRUE(FiringFrames(f, *weapon, 2).empty());             // 0.5 s waited

    // A shorter cool-down counts the time already waited since the last shot.
    const Processer<float>::Modifier quarter = Processer<float>::Modifier::FromFunction(&QuarterOf);
    weapon->CDProcessor.AddProcessor(quarter);
    EXPECT_EQ(weapon->GetCD(), 0.25f);
    EXPECT_TRUE(weapon->TryAttack()); // same frame, 1.75 s
    weapon->CDProcessor.RemoveProcessor(quarter);
    EXPECT_EQ(weapon->GetCD(), 1.0f);
    EXPECT_EQ(FiringFrames(f, *weapon, 5), std::vector<int>{12}); // 3 s: more than 1 s after 1.75 s
}

TEST(WeaponFiring, AnAssetWithoutShooterGivesAWeaponThatNeverFires)
{
    WeaponFixture f;
    f.AddEnemy();
    auto config = std::make_shared<WeaponConfig>();
    config->name = "empty";
    LogCapture log;
    const std::shared_ptr<Weapon> weapon = config->CreateWeapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "names no shooter configuration"));
    EXPECT_EQ(weapon->_shooter, nullptr);
    EXPECT_TRUE(FiringFrames(f, *weapon, 12).empty());
    weapon->Upgrade(); // the level still rises; there is no chain to add to
    EXPECT_EQ(weapon->Lv.Value(), 1);
}

TEST(WeaponMaking, TheShooterBelongsToTheCurrentPlayersWeaponHolder)
{
    WeaponFixture f;
    const auto config = f.MakeWeaponConfig("gun");
    const std::shared_ptr<Weapon> a = config->CreateWeapon();
    const std::shared_ptr<Weapon> b = config->CreateWeapon();
    ASSERT_NE(a->_shooter, nullptr);
    EXPECT_EQ(a->_shooter->iShooterOwner.Get(), static_cast<IShooterOwner*>(f.holder));
    EXPECT_EQ(a->_config, config);
    EXPECT_EQ(a->Lv.Value(), 0);
    EXPECT_EQ(a->MaxLv, 7);
    EXPECT_EQ(a->LastAttackTime, 0.0f);
    // Two weapons of one asset: separate shooters with separate chains.
    EXPECT_NE(a->_shooter, b->_shooter);
    a->Upgrade();
    EXPECT_EQ(b->_shooter->DmgUpgradeProcessor->Count(), 0);

    // Without a current player a weapon has no one to fire for, and says so.
    f.level->CurrentPlayer = nullptr;
    LogCapture log;
    const std::shared_ptr<Weapon> orphan = config->CreateWeapon();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no player"));
    EXPECT_EQ(orphan->_shooter->iShooterOwner.Get(), nullptr);

    // Only a shared asset can make weapons (the weapon keeps its asset alive).
    WeaponConfig loose;
    EXPECT_EQ(loose.CreateWeapon(), nullptr);
}

// The damage-upgrade chain folded from the template damage after each upgrade.
std::vector<int> DamageAfterEachUpgrade(Weapon& weapon, int upgrades, std::vector<int>* levels)
{
    std::vector<int> damage{weapon._shooter->DmgUpgradeProcessor->ProcessData(kTemplateDamage)};
    levels->push_back(weapon.Lv.Value());
    for (int i = 0; i < upgrades; ++i) {
        weapon.Upgrade();
        damage.push_back(weapon._shooter->DmgUpgradeProcessor->ProcessData(kTemplateDamage));
        levels->push_back(weapon.Lv.Value());
    }
    return damage;
}

TEST(WeaponUpgrade, EachLevelAddsItsOwnRowOnce)
{
    struct Case {
        const char* name;
        std::vector<int> rows;
        int upgrades;
        std::vector<int> levels;
        std::vector<int> damage; // template damage 10
        int notices;             // changes heard on Lv
    };
    const Case cases[] = {
        {"three rows, four upgrades: the fourth adds nothing", {2, 3, 5}, 4, {0, 1, 2, 3, 4}, {10, 12, 15, 20, 20}, 4},
        {"no rows: the level rises alone", {}, 2, {0, 1, 2}, {10, 10, 10}, 2},
        {"negative rows lower the damage", {-3, 1}, 2, {0, 1, 2}, {10, 7, 8}, 2},
        {"at the top level nothing more happens", {1, 2, 4, 8, 16, 32, 64, 128}, 10,
         {0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 7},
         {10, 11, 13, 17, 25, 41, 73, 137, 137, 137, 137}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponFixture f;
        const std::shared_ptr<Weapon> weapon = f.MakeWeaponConfig("gun", 0, 1.0f, c.rows)->CreateWeapon();
        int notices = 0;
        weapon->Lv.Register([&notices](int) { ++notices; });
        std::vector<int> levels;
        EXPECT_EQ(DamageAfterEachUpgrade(*weapon, c.upgrades, &levels), c.damage);
        EXPECT_EQ(levels, c.levels);
        EXPECT_EQ(notices, c.notices);
        EXPECT_EQ(weapon->Upgradable(), weapon->Lv.Value() < 7);
    }
}

TEST(WeaponUpgrade, BulletsFiredAfterwardsCarryTheBonus)
{
    WeaponFixture f;
    f.AddEnemy();
    const std::shared_ptr<Weapon> weapon = f.MakeWeaponConfig("gun", 0, 1.0f, {2, 3, 5})->CreateWeapon();
    ASSERT_EQ(FiringFrames(f, *weapon, 5).size(), 1u);
    weapon->Upgrade();
    weapon->Upgrade();
    ASSERT_EQ(FiringFrames(f, *weapon, 5).size(), 1u);
    const std::vector<DMG*> bullets = f.Bullets();
    ASSERT_EQ(bullets.size(), 2u);
    EXPECT_EQ(bullets[0]->DmgValue, 10); // built before the upgrades
    EXPECT_EQ(bullets[1]->DmgValue, 15);
}

TEST(WeaponProperties, TheEffectListMirrorsThePropertyList)
{
    WeaponFixture f;
    const std::shared_ptr<Weapon> weapon = f.MakeWeaponConfig("gun")->CreateWeapon();
    EXPECT_TRUE(weapon->_properties.empty());
    EXPECT_TRUE(weapon->effects.empty());

    const auto first = std::make_shared<WeaponProperty>();
    const auto second = std::make_shared<WeaponProperty>();
    weapon->IsolateProperty(first);
    ASSERT_EQ(weapon->_properties, (std::vector<std::shared_ptr<WeaponProperty>>{first}));
    EXPECT_EQ(weapon->effects.size(), 1u);
    weapon->IsolateProperty(second);
    ASSERT_EQ(weapon->_properties, (std::vector<std::shared_ptr<WeaponProperty>>{second}));
    EXPECT_EQ(weapon->effects.size(), 1u);

    weapon->RemoveProperty(first); // not held: nothing changes
    EXPECT_EQ(weapon->_properties.size(), 1u);
    EXPECT_EQ(weapon->effects.size(), 1u);
    weapon->RemoveProperty(second);
    EXPECT_TRUE(weapon->_properties.empty());
    EXPECT_TRUE(weapon->effects.empty());

    weapon->IsolateProperty(first);
    weapon->RemoveAllProperty();
    EXPECT_TRUE(weapon->_properties.empty());
    EXPECT_TRUE(weapon->effects.empty());
}

} // namespace
} // namespace game::weapon_test
