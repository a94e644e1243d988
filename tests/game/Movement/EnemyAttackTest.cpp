/*
 * Checks which shot patterns an enemy fires when its attack is called directly, through the
 * IEnemyAttack interface or by the animation handler on its model. The fixture builds an enemy
 * whose patterns only count their shots, and the tests compare those counts and the captured log.
 * Attacker has to run before the other helpers, since it sets the enemy and the list of patterns
 * they read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/log/Log.h"
#include "game/Characters/EnemyAnimHandler.h"
#include "game/Characters/EnemyAttack.h"
#include "game/Characters/IEnemyAttack.h"
#include "game/Shooters/SimpleShooter.h"
#include "tests/game/Movement/MovementFixture.h"

namespace game::movetest {
namespace {

// A pattern that only counts how often it is fired.
class CountingShooter : public SimpleShooter {
    ENGINE_COMPONENT(CountingShooter)
public:
    int shots = 0;
    void Shoot() override { ++shots; }
};

class EnemyAttackTest : public ::testing::Test, public MovementFixture {
protected:
    // An enemy with `count` patterns on child objects "Gun 0".., and a model
    // child carrying the animation-event handler.
    EnemyAttack* Attacker(int count)
    {
        mover = Enemy({4, 0, 0});
        EnemyAttack* attack = mover->gameObject().AddComponent<EnemyAttack>();
        for (int i = 0; i < count; ++i) {
            GameObject* gun = GameObject::Create("Gun " + std::to_string(i), &mover->transform());
            // The same pointer goes into both lists in the same order, so element i of Shots() is
            // the count of shooter entry i. A second Attacker call in one test would break this,
            // because guns keeps its old entries.
            guns.push_back(gun->AddComponent<CountingShooter>());
            attack->shooter.emplace_back(guns.back());
        }
        // Added before the tick, so the handler and the attack are both in place when the enemy's
        // first frame runs.
        mover->transform().Find("Model")->gameObject().AddComponent<EnemyAnimHandler>();
        Tick();
        return attack;
    }
    std::vector<int> Shots() const
    {
        std::vector<int> out;
        for (const CountingShooter* g : guns) out.push_back(g->shots);
        return out;
    }
    void ResetShots()
    {
        for (CountingShooter* g : guns) g->shots = 0;
    }
    EnemyAnimHandler* Handler() const
    {
        return mover->transform().Find("Model")->gameObject().GetComponent<EnemyAnimHandler>();
    }

    EnemyMover* mover = nullptr;
    std::vector<CountingShooter*> guns;
};

TEST_F(EnemyAttackTest, AttackFiresTheFirstOrTheIndexedPattern)
{
    LogCapture log;
    EnemyAttack* attack = Attacker(2);
    IEnemyAttack* asInterface = mover->GetComponent<IEnemyAttack>();
    ASSERT_EQ(asInterface, attack) << "found by kind on the enemy";
    struct Case {
        const char* name;
        // The marker must differ from every index under test; -1 can't serve, as it is a case of
        // its own.
        int index; // -100: Attack()
        std::vector<int> shots;
    };
    const Case cases[] = {
        {"Attack()", -100, {1, 0}},
        {"Attack(0)", 0, {1, 0}},
        {"Attack(1)", 1, {0, 1}},
        {"Attack(2): one past the list", 2, {0, 0}},
        {"Attack(5)", 5, {0, 0}},
        {"Attack(-1)", -1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts add up across calls, so each case starts from zero.
        ResetShots();
        if (c.index == -100) {
            asInterface->Attack();
        } else {
            asInterface->Attack(c.index);
        }
        EXPECT_EQ(Shots(), c.shots);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "negative index"));

    // The animation event on the model reaches the attack on its parent.
    ResetShots();
    Handler()->Attack();
    EXPECT_EQ(Shots(), (std::vector<int>{1, 0}));
    Handler()->RandomAttack();
    // No reset came after the handler's Attack, so its one shot plus one random shot make 2. The
    // sum is used because either pattern may be drawn.
    EXPECT_EQ(Shots()[0] + Shots()[1], 2);
}

TEST_F(EnemyAttackTest, RandomAttackLogsTheCountAndChoosesUniformly)
{
    LogCapture log;
    EnemyAttack* attack = Attacker(3);
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) attack->RandomAttack();
    const std::vector<int> shots = Shots();
    EXPECT_EQ(shots[0] + shots[1] + shots[2], kDraws) << "one pattern per call";
    // The expected count is 1000 with a standard deviation of about 26, so a margin of 150 is
    // nearly six deviations: a fair draw practically never fails, while a clear bias does.
    for (const int n : shots) EXPECT_NEAR(n, kDraws / 3, 150) << "about a third each";
    const std::vector<LogLine> lines = log.Lines();
    // Each call logs the list's size as its own Info line, here exactly "3", so there are as many
    // such lines as draws.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const LogLine& l) { return l.level == LogLevel::Info && l.text == "3"; }),
              kDraws);
}

// The attack animation's start stops the enemy where it is; attacks with no
// patterns, or a model without any attack above it, say so and fire nothing.
TEST_F(EnemyAttackTest, AttackAnimStartStopsAndMissingPartsAreReported)
{
    LogCapture log;
    EnemyAttack* attack = Attacker(0);
    mover->Move({-1, 0}, 1);
    // Without this the check after AttackAnimStart would prove nothing, since a body already at
    // rest also reads zero.
    ASSERT_NE(mover->GetComponent<Rigidbody>()->Velocity(), Vector3::Zero());
    attack->AttackAnimStart();
    EXPECT_EQ(mover->GetComponent<Rigidbody>()->Velocity(), Vector3::Zero());

    attack->Attack();
    // This has to come before RandomAttack is called: that method's message ends in the same
    // words, so a search by substring would find it too.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Attack with an empty shooter list"));
    attack->RandomAttack();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "0"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "RandomAttack with an empty shooter list"));
    attack->Attack(0);

    // A pattern whose object is gone fires nothing.
    GameObject* gun = GameObject::Create("Gone", &mover->transform());
    attack->shooter.emplace_back(gun->AddComponent<CountingShooter>());
    Destroy(gun);
    // After the tick the gun is gone but its entry still counts, so the list isn't empty and
    // Attack takes the path for a missing entry, at index 0.
    Tick();
    attack->Attack();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "shooter entry 0 is missing"));

    GameObject* orphan = GameObject::Create("OrphanModel");
    // The object has no parent and no attack of its own, so the handler's search upward finds
    // nothing. It is called without a tick in between.
    orphan->AddComponent<EnemyAnimHandler>()->Attack();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "found no IEnemyAttack"));
}

} // namespace
} // namespace game::movetest
