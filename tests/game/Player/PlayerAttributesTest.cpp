// The player's attributes feed the chains of the mover and the health
// component (defence, maximum health, speed), read at the moment of use; the
// maximum-health bonus recomputes the maximum at once. Experience resets at
// the player's start and turns every 100 points into a level, once per call.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "game/Characters/PlayerAttributes.h"
#include "game/Characters/PlayerExperience.h"
#include "game/Save/SharedData.h"
#include "game/Utils/Processer.h"

namespace game {
namespace {

// Stand-ins with the chains the attributes join: a mover's speed chain, and a
// health component whose maximum is its table value through its chain, with
// current health moving by the same difference when it is recomputed.
class StubMover : public Behaviour {
    ENGINE_COMPONENT(StubMover)
public:
    Processer<float> SpeedProcessor;
    float Speed() const { return SpeedProcessor.ProcessData(3.0f); }
};

class StubHealth : public Behaviour {
    ENGINE_COMPONENT(StubHealth)
public:
    std::shared_ptr<Processer<int>> MaxHpProcessor = std::make_shared<Processer<int>>();
    std::shared_ptr<Processer<int>> DmgValueProcessor = std::make_shared<Processer<int>>();
    int TableMaxHealth = 50;
    int MaxHealth = 50;
    int CurrentHealth = 50;
    void ResetMaxHp()
    {
        const int old = MaxHealth;
        MaxHealth = MaxHpProcessor->ProcessData(TableMaxHealth);
        CurrentHealth = CurrentHealth + MaxHealth - old;
    }
    int Taken(int value) const { return DmgValueProcessor->ProcessData(value); }
};

struct Player {
    Player()
    {
        GameObject* const go = GameObject::Create("Player");
        mover = go->AddComponent<StubMover>();
        health = go->AddComponent<StubHealth>();
        attributes = go->AddComponent<PlayerAttributes>();
        attributes->JoinSpeedChain(mover);
        attributes->JoinHealthChains(health);
    }
    World world;
    StubMover* mover = nullptr;
    StubHealth* health = nullptr;
    PlayerAttributes* attributes = nullptr;
};

TEST(PlayerAttributes, BonusesAreReadByTheChainsAtTheMomentOfUse)
{
    Player p;
    EXPECT_EQ(p.mover->Speed(), 3.0f);
    EXPECT_EQ(p.health->Taken(10), 10);
    // Defence and speed pickups change the fields; the next use reads them.
    p.attributes->Def = 4;
    p.attributes->Speed = 1.5f;
    EXPECT_EQ(p.health->Taken(10), 6);
    EXPECT_EQ(p.health->Taken(3), -1); // flooring the taken value is the health component's
    EXPECT_EQ(p.mover->Speed(), 4.5f);
    // The attack bonus goes to weapons, not to these chains.
    p.attributes->Dmg = 7;
    EXPECT_EQ(p.attributes->AddDmg(10), 17);
    EXPECT_EQ(p.health->MaxHpProcessor->ProcessData(50), 50);
}

TEST(PlayerAttributes, AMaximumHealthPickupRaisesMaximumAndCurrentAlike)
{
    Player p;
    p.health->CurrentHealth = 30;
    // The pickup writes the property with the old value plus its amount.
    p.attributes->maxHpUp(p.attributes->maxHpUp() + 10);
    EXPECT_EQ(p.attributes->MaxHpUp, 10);
    EXPECT_EQ(p.health->MaxHealth, 60);
    EXPECT_EQ(p.health->CurrentHealth, 40);
    p.attributes->maxHpUp(p.attributes->maxHpUp() + 5);
    EXPECT_EQ(p.health->MaxHealth, 65);
    EXPECT_EQ(p.health->CurrentHealth, 45);
}

TEST(PlayerAttributes, RemovedAttributesLeaveTheChainsOfTheMoverAndHealthThatStay)
{
    Player p;
    p.attributes->Def = 4;
    p.attributes->Speed = 1.5f;
    p.attributes->MaxHpUp = 10;
    Destroy(p.attributes);
    p.world.Tick(0.02f);
    EXPECT_EQ(p.mover->Speed(), 3.0f);
    EXPECT_EQ(p.health->Taken(10), 10);
    EXPECT_EQ(p.health->MaxHpProcessor->ProcessData(50), 50);
}

TEST(PlayerAttributes, AMoverIsRequiredAndHealthIsOptional)
{
    World world;
    GameObject* const go = GameObject::Create("Dummy");
    PlayerAttributes* const attributes = go->AddComponent<PlayerAttributes>();
    LogCapture log;
    attributes->JoinSpeedChain(static_cast<StubMover*>(nullptr));
    attributes->JoinHealthChains(static_cast<StubHealth*>(nullptr));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no CharacterMover"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    attributes->maxHpUp(10); // no health: only the value is kept
    EXPECT_EQ(attributes->maxHpUp(), 10);
}

TEST(PlayerAttributes, ACopyKeepsTheValuesButNotTheListeners)
{
    Player p;
    p.attributes->Dmg = 3;
    p.attributes->Def = 2;
    int heard = 0;
    p.attributes->Dmg.Register([&heard](int) { ++heard; });
    GameObject* const copy = Instantiate(p.attributes->gameObject());
    PlayerAttributes* const copied = copy->GetComponent<PlayerAttributes>();
    EXPECT_EQ(copied->Dmg.Value(), 3);
    EXPECT_EQ(copied->Def, 2);
    copied->Dmg = 9;
    EXPECT_EQ(heard, 0);
    copied->maxHpUp(20); // the copy has joined no chains yet
    EXPECT_EQ(p.health->MaxHealth, 50);
}

class PlayerExperienceTest : public ::testing::Test {
protected:
    ~PlayerExperienceTest() override { SharedData::Exp = 0.0f; }
    World world;
};

TEST_F(PlayerExperienceTest, EachRunStartsWithoutExperience)
{
    SharedData::Exp = 35.5f;
    PlayerExperience* const experience = GameObject::Create("Player")->AddComponent<PlayerExperience>();
    EXPECT_EQ(experience->CurrentExp(), 35.5f); // until its first frame
    world.Tick(0.02f);
    EXPECT_EQ(SharedData::Exp.Value(), 0.0f);
    EXPECT_EQ(experience->MaxExpAtLevel(), 100.0f);
}

TEST_F(PlayerExperienceTest, EveryHundredPointsIsALevelOncePerCall)
{
    struct Case {
        float start;
        float added;
        float exp;
        int levels;
    };
    const Case cases[] = {
        {0.0f, 250.0f, 150.0f, 1}, // one level per call, however much was added
        {0.0f, 100.0f, 0.0f, 1},
        {0.0f, 99.5f, 99.5f, 0},
        {80.0f, 20.0f, 0.0f, 1},
        {150.0f, 0.0f, 50.0f, 1},
    };
    PlayerExperience* const experience = GameObject::Create("Player")->AddComponent<PlayerExperience>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start + c.added);
        experience->CurrentLevel = 0;
        experience->CurrentExp(c.start);
        experience->AddExp(c.added);
        EXPECT_EQ(SharedData::Exp.Value(), c.exp);
        EXPECT_EQ(experience->CurrentLevel, c.levels);
    }
    experience->CurrentLevel = 0;
    experience->CurrentExp(70.0f);
    experience->AddExp(); // 20
    EXPECT_EQ(experience->CurrentExp(), 90.0f);
    experience->AddExp();
    EXPECT_EQ(experience->CurrentExp(), 10.0f);
    EXPECT_EQ(experience->CurrentLevel, 1);
    experience->Upgrade();
    EXPECT_EQ(experience->CurrentLevel, 2);
    EXPECT_EQ(experience->CurrentExp(), 10.0f);
}

} // namespace
} // namespace game
