// The player's three slots: starting weapons by their asset's Type, added
// weapons into the highest empty slot (slot 0 replaced when all are full)
// with the attack bonus and "ChangeWeapon", automatic fire with one muzzle
// effect per frame, the wave and equip hooks, and the shooter-owner role.

#include "tests/game/Weapon/WeaponFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/Utils/EventNames.h"

namespace game::weapon_test {
namespace {

// Marks the copies of the muzzle-effect template.
class MuzzleFlash : public Behaviour {
    ENGINE_COMPONENT(MuzzleFlash)
};

// Counts one event on the event manager while it lives.
class EventCounter {
public:
    explicit EventCounter(std::string_view name) : name_(name)
    {
        EventManager::StartListening(name_, EventManager::Listener(this, &EventCounter::Hear));
    }
    ~EventCounter() { EventManager::StopListening(name_, EventManager::Listener(this, &EventCounter::Hear)); }
    int count = 0;

private:
    void Hear() { ++count; }
    std::string_view name_;
};

std::vector<std::string> SlotNames(const PlayerWeapon& holder)
{
    std::vector<std::string> names;
    for (const std::shared_ptr<Weapon>& weapon : holder.weapons) names.push_back(weapon ? weapon->_config->name : "-");
    return names;
}

TEST(PlayerWeaponSlots, StartingWeaponsTakeTheSlotOfTheirType)
{
    WeaponFixture f;
    f.holder->WeaponConfigs = {f.MakeWeaponConfig("A", 0), f.MakeWeaponConfig("B", 1), f.MakeWeaponConfig("C", 1)};
    f.holder->Init();
    // A later asset of the same Type replaces the earlier one.
    EXPECT_EQ(SlotNames(*f.holder), (std::vector<std::string>{"A", "C", "-"}));
    EXPECT_EQ(f.holder->GetWeaponCount(), 2);
    EXPECT_EQ(f.holder->attr.Get(), f.attributes);
    for (const std::shared_ptr<Weapon>& weapon : f.holder->weapons) {
        if (weapon) {
            EXPECT_EQ(weapon->_shooter->iShooterOwner.Get(), static_cast<IShooterOwner*>(f.holder));
        }
    }
    EXPECT_EQ(f.holder->GetWeaponOfType(1), f.holder->weapons[1]);
    EXPECT_EQ(f.holder->GetWeaponOfType(2), nullptr);
    EXPECT_EQ(f.holder->GetWeaponOfType(3), nullptr);
    EXPECT_EQ(f.holder->GetWeaponOfType(-1), nullptr);
}

TEST(PlayerWeaponSlots, BadStartingEntriesAreSkippedWithAnError)
{
    WeaponFixture f;
    const auto outOfRange = f.MakeWeaponConfig("far", 3);
    f.holder->WeaponConfigs = {AssetRef<WeaponConfig>(), outOfRange, f.MakeWeaponConfig("A", 2)};
    LogCapture log;
    f.holder->Init();
    EXPECT_EQ(SlotNames(*f.holder), (std::vector<std::string>{"-", "-", "A"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "names no weapon asset"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "has Type 3"));
}

TEST(PlayerWeaponSlots, AddedWeaponsFillTheHighestEmptySlotThenReplaceSlotZero)
{
    WeaponFixture f;
    f.holder->WeaponConfigs = {f.MakeWeaponConfig("start", 0)};
    f.holder->Init();
    EventCounter changes(EventNames::ChangeWeapon);
    const char* const added[] = {"second", "third", "fourth"};
    const std::vector<std::string> expected[] = {
        {"start", "-", "second"},
        {"start", "third", "second"},
        {"fourth", "third", "second"},
    };
    for (int i = 0; i < 3; ++i) {
        f.holder->AddWeaponFromConfig(*f.MakeWeaponConfig(added[i], 0));
        EXPECT_EQ(SlotNames(*f.holder), expected[i]);
        EXPECT_EQ(changes.count, i + 1);
    }
    EXPECT_EQ(f.holder->GetWeaponCount(), 3);
    for (const std::shared_ptr<Weapon>& weapon : f.holder->weapons) {
        EXPECT_EQ(weapon->_shooter->iShooterOwner.Get(), static_cast<IShooterOwner*>(f.holder));
    }
}

TEST(PlayerWeaponSlots, OnlyAddedWeaponsTakeTheAttackBonus)
{
    WeaponFixture f;
    f.holder->WeaponConfigs = {f.MakeWeaponConfig("start", 0)};
    f.holder->Init();
    f.holder->AddWeaponFromConfig(*f.MakeWeaponConfig("picked", 0));
    const Weapon& starting = *f.holder->weapons[0];
    const Weapon& picked = *f.holder->weapons[2];
    const auto damage = [](const Weapon& w) { return w._shooter->DmgPropertyProcessor->ProcessData(kTemplateDamage); };

    EXPECT_EQ(damage(starting), 10);
    EXPECT_EQ(damage(picked), 10);
    // An attack pickup raises the value read each time a bullet is built.
    f.attributes->Dmg += 5;
    EXPECT_EQ(damage(starting), 10);
    EXPECT_EQ(damage(picked), 15);
    f.attributes->Dmg += 3;
    EXPECT_EQ(damage(picked), 18);

    // The bullets show it: one shot of each weapon.
    f.AddEnemy();
    f.Tick(5);
    f.holder->Attack();
    std::vector<int> values;
    for (const DMG* bullet : f.Bullets()) values.push_back(bullet->DmgValue);
    EXPECT_EQ(values, (std::vector<int>{10, 18}));
}

TEST(PlayerWeaponSlots, IsolateAndRemoveRebuildTheSlots)
{
    WeaponFixture f;
    const auto a = f.MakeWeaponConfig("A", 0);
    const auto b = f.MakeWeaponConfig("B", 1);
    f.holder->WeaponConfigs = {a, b};
    f.holder->Init();
    f.holder->weapons[0]->Upgrade();
    f.holder->AddWeaponFromConfig(*f.MakeWeaponConfig("extra", 0));

    // Removing a starting asset builds every slot anew: additions and levels are lost.
    f.holder->RemoveWeapon(*b);
    EXPECT_EQ(SlotNames(*f.holder), (std::vector<std::string>{"A", "-", "-"}));
    EXPECT_EQ(f.holder->weapons[0]->Lv.Value(), 0);

    EventCounter changes(EventNames::ChangeWeapon);
    f.holder->IsolateWeapon(*b);
    EXPECT_TRUE(f.holder->WeaponConfigs.empty());
    EXPECT_EQ(SlotNames(*f.holder), (std::vector<std::string>{"-", "-", "B"}));
    EXPECT_EQ(changes.count, 1);
}

TEST(PlayerWeaponFire, EveryFilledSlotFiresByItselfOnlyWithAnEnemy)
{
    WeaponFixture f(/*autoAttack=*/true);
    f.holder->WeaponConfigs = {f.MakeWeaponConfig("slow", 0, 1.0f), f.MakeWeaponConfig("fast", 2, 0.5f)};
    f.holder->Init();
    f.Tick(12);
    EXPECT_EQ(f.BulletCount(), 0); // 3 s without an enemy

    f.AddEnemy();
    f.Tick(1); // both cool-downs have passed: both fire in this frame
    EXPECT_EQ(f.BulletCount(), 2);
    f.Tick(4); // "fast" fired once more 0.75 s later; "slow" not at exactly 1 s
    EXPECT_EQ(f.BulletCount(), 3);
    f.Tick(1); // "slow" at 1.25 s
    EXPECT_EQ(f.BulletCount(), 4);
    for (const DMG* bullet : f.Bullets()) {
        EXPECT_EQ(bullet->transform().Position(), (Vector3{0.0f, -5.0f, 0.0f})); // at BulletSpawnPos
    }

    // With automatic fire off nothing fires until Attack is called.
    f.holder->AutoAttack = false;
    f.Tick(8);
    EXPECT_EQ(f.BulletCount(), 4);
    f.holder->Shoot();
    EXPECT_EQ(f.BulletCount(), 6);
}

TEST(PlayerWeaponFire, OneMuzzleEffectPerFrameInWhichAnyWeaponFired)
{
    WeaponFixture f;
    GameObject* const flash = GameObject::CreatePrototype("Flash");
    flash->AddComponent<MuzzleFlash>();
    f.holder->ShootVFX = TemplateRef("", flash);
    f.holder->WeaponConfigs = {f.MakeWeaponConfig("A", 0), f.MakeWeaponConfig("B", 1)};
    f.holder->Init();

    f.Tick(5);
    f.holder->Attack(); // no enemy: nothing fires, no effect
    EXPECT_TRUE(FindObjectsOfType<MuzzleFlash>().empty());
    f.AddEnemy();
    f.holder->Attack(); // two weapons fire: one effect
    std::vector<MuzzleFlash*> flashes = FindObjectsOfType<MuzzleFlash>();
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->transform().Position(), (Vector3{0.0f, -5.0f, -2.0f}));
    EXPECT_EQ(flashes[0]->transform().Rotation(), Quaternion::Identity());
    f.holder->Attack(); // both cooling down
    EXPECT_EQ(FindObjectsOfType<MuzzleFlash>().size(), 1u);
    GameObject::DestroyPrototype(flash);
}

TEST(PlayerWeaponHooks, EquipAndWaveEventsReachEveryFilledSlotWhileEnabled)
{
    WeaponFixture f;
    f.holder->WeaponConfigs = {f.MakeWeaponConfig("A", 0), f.MakeWeaponConfig("B", 2)};
    f.holder->Init();
    EventCounter changes(EventNames::ChangeWeapon);
    // Each filled slot's shooter raises "ChangeWeapon" when equipping finishes.
    EventManager::TriggerEvent(EventNames::FinishEquip);
    EXPECT_EQ(changes.count, 2);
    EventManager::TriggerEvent(EventNames::EnterNextWave); // the shooters' wave hook does nothing
    EXPECT_EQ(changes.count, 2);

    f.holder->SetEnabled(false);
    EventManager::TriggerEvent(EventNames::FinishEquip);
    EXPECT_EQ(changes.count, 2);
    f.holder->SetEnabled(true);
    EventManager::TriggerEvent(EventNames::FinishEquip);
    EXPECT_EQ(changes.count, 4);
}

TEST(PlayerWeaponOwner, SpawnPointOwnerAndNearestTarget)
{
    WeaponFixture f;
    EXPECT_EQ(f.holder->GetSpawnPoint(), (Vector3{0.0f, -5.0f, 0.0f}));
    EXPECT_EQ(f.holder->ShootOwner(), f.holder);
    EXPECT_EQ(f.holder->FindNearsetTarget(), nullptr);
    f.AddEnemy(Vector3{0.0f, 6.0f, 0.0f});
    Character* const near = f.AddEnemy(Vector3{3.0f, -4.0f, 0.0f});
    EXPECT_EQ(f.holder->FindNearsetTarget(), &near->transform());

    // Without a spawn point the bullets start at the player, and Init says so.
    f.holder->BulletSpawnPos = nullptr;
    LogCapture log;
    f.holder->Init();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no BulletSpawnPos"));
    EXPECT_EQ(f.holder->GetSpawnPoint(), (Vector3{0.0f, -6.0f, 0.0f}));
}

TEST(PlayerWeaponCopy, ACopyTakesTheSettingsAndStartsWithEmptySlots)
{
    WeaponFixture f;
    f.holder->WeaponConfigs = {f.MakeWeaponConfig("A", 0)};
    f.holder->Init();
    GameObject* const copy = Instantiate(f.holder->gameObject());
    PlayerWeapon* const holder = copy->GetComponent<PlayerWeapon>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->WeaponConfigs.size(), 1u);
    EXPECT_EQ(holder->GetWeaponCount(), 0);
    EXPECT_EQ(holder->attr.Get(), nullptr);
    // Its spawn point is the copy's own muzzle.
    ASSERT_NE(holder->BulletSpawnPos.Get(), nullptr);
    EXPECT_EQ(&holder->BulletSpawnPos->gameObject(), &copy->transform().GetChild(0)->gameObject());
}

} // namespace
} // namespace game::weapon_test
