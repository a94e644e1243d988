// The enemies' behaviour-tree tasks, each run alone in a tree on an enemy and
// driven frame by frame: the dash with its growing, homing warning, the
// stand-alone warning, the aim line, the attack's recovery, the hit latch and
// its hold, the moves and the flashes.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Time.h"
#include "game/Characters/CharacterHealth.h"
#include "game/Characters/Dash.h"
#include "game/Characters/EnemyAttack.h"
#include "game/Characters/LaserToPlayer.h"
#include "game/Characters/OnHit.h"
#include "game/EnemySpawn/LevelSpawnPoints.h"
#include "game/Managers/LevelManager.h"
#include "tests/game/Movement/MovementFixture.h"

namespace game::movetest {
namespace {

// A power of two, so the game clock adds up exactly.
constexpr float kStep = 1.0f / 64.0f;

bool Shown(const LineRenderer* line) { return line->Behaviour::Enabled(); }

float HeadingDegrees(Vector3 v) { return std::atan2(v.y, v.x) * Mathf::Rad2Deg; }

class TreeTasksTest : public ::testing::Test, public MovementFixture {
protected:
    TreeTasksTest()
    {
        player = Player({10, 0, 0});
        level = GameObject::Create("Level")->AddComponent<LevelManager>();
        level->CurrentPlayer = player->GetComponent<Character>();
    }

    // An enemy at `at` running `task` (one node's JSON) as its whole tree, built at once.
    bt::BehaviorTree* Run(const std::string& task, Vector3 at = {}, bool restart = false,
                          const std::function<void(GameObject&)>& prepare = {})
    {
        auto asset = db.LoadFromText<bt::BehaviorTreeAsset>("{\"Root\": " + task + "}", "assets/trees/test.json");
        EXPECT_TRUE(asset) << (db.HasErrors() ? db.Errors()[0].what() : "");
        keep.push_back(asset);
        enemy = Enemy(at, 2.0f);
        if (prepare) prepare(enemy->gameObject());
        bt::BehaviorTree* const tree = enemy->gameObject().AddComponent<bt::BehaviorTree>();
        tree->Tree = AssetRef<bt::BehaviorTreeAsset>(asset);
        tree->RestartWhenComplete = restart;
        EXPECT_TRUE(tree->Build());
        return tree;
    }
    template <class T>
    T* Task(bt::BehaviorTree* tree)
    {
        return static_cast<T*>(tree->Root());
    }
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) world.Tick(kStep);
    }
    Vector3 EnemyPos() const { return enemy->transform().Position(); }

    AssetDatabase db{GAME_SOURCE_DIR "/assets"};
    std::vector<std::shared_ptr<const bt::BehaviorTreeAsset>> keep;
    PlayerMove* player = nullptr;
    LevelManager* level = nullptr;
    EnemyMover* enemy = nullptr;
};

TEST_F(TreeTasksTest, DashWarningGrowsOverItsDurationAndHomesAtItsDegreesPerSecond)
{
    bt::BehaviorTree* const tree = Run(R"({"type": "Dash", "dashSpeed": 16, "DashLength": 8, "WarningEnabled": true,
        "DashWarningDuration": 1, "DashCorrectSpeed": 48, "WarningWidth": 0.3})");
    Dash* const dash = Task<Dash>(tree);
    LineRenderer* const line = enemy->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(Shown(line)) << "the added line waits hidden";

    Step(1); // start: aimed straight at the player on +x; first warning tick
    // The player stands a quarter turn to the left: the warning turns toward it.
    player->transform().SetPosition({0, 10, 0});
    player->GetComponent<Rigidbody>()->SetPosition({0, 10, 0});
    Step(15);
    // 16 ticks of 1/64 s: a quarter of the warning, 48 deg/s x 0.25 s = 12 degrees.
    EXPECT_TRUE(Shown(line));
    // The first tick found the player on the dash line and turned the negative way.
    EXPECT_NEAR(HeadingDegrees(dash->dashDir), -0.75f + 15 * 0.75f, 0.05f);
    const Vector3 tip = line->GetPosition(1) - line->GetPosition(0);
    EXPECT_NEAR(tip.Magnitude(), 8.0f * 0.25f, 1e-3f) << "the line grows to full length over the warning";
    EXPECT_NEAR(HeadingDegrees(tip), HeadingDegrees(dash->dashDir), 0.05f);
    EXPECT_TRUE(Near(EnemyPos(), {0, 0, 0})) << "the warning does not move the enemy";

    Step(48); // the rest of the warning: 64 ticks in all
    EXPECT_FALSE(dash->FinishWarning);
    Step(1);
    EXPECT_TRUE(dash->FinishWarning);
    EXPECT_FALSE(Shown(line));
    // 64 turning ticks of 0.75 degrees, the first the other way: never more than 48 in all.
    const float heading = HeadingDegrees(dash->dashDir);
    EXPECT_NEAR(heading, -0.75f + 63 * 0.75f, 0.1f);
    EXPECT_LE(std::fabs(heading), 48.0f);
}

TEST_F(TreeTasksTest, DashRunsItsLengthAtItsSpeedAndWithoutWarningStartsAtOnce)
{
    bt::BehaviorTree* const tree = Run(R"({"type": "Dash", "dashSpeed": 16, "DashLength": 8, "WarningEnabled": false,
        "DashWarningDuration": 1})");
    Dash* const dash = Task<Dash>(tree);
    Step(1);
    EXPECT_TRUE(dash->FinishWarning) << "no warning: the first tick starts the dash";
    EXPECT_FLOAT_EQ(dash->DashDuration, 0.5f);
    int frames = 1;
    while (tree->Status() == bt::TaskStatus::Running && frames < 200) {
        Step(1);
        ++frames;
    }
    EXPECT_EQ(tree->Status(), bt::TaskStatus::Success);
    // 0.5 s of 0.02 s physics steps at 16 units/s.
    EXPECT_NEAR(EnemyPos().x, 8.0f, 16.0f * 0.02f + 1e-3f);
    EXPECT_NEAR(EnemyPos().y, 0.0f, 1e-4f);
    EXPECT_TRUE(Near(enemy->GetComponent<Rigidbody>()->Velocity(), {0, 0, 0})) << "the dash ends standing";
}

TEST_F(TreeTasksTest, DashWarnningGrowsWithoutFollowingThePlayer)
{
    Run(R"({"type": "DashWarnning", "dashLength": 6, "dashWarnningDuringTime": 0.5, "Width": 0.4})");
    LineRenderer* const line = enemy->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->StartWidth(), 0.4f);
    Step(1);
    player->transform().SetPosition({0, -10, 0});
    Step(15);
    EXPECT_TRUE(Shown(line));
    EXPECT_TRUE(Near(line->GetPosition(1), {3, 0, 0}, 1e-4f)) << "half of 0.5 s: half of 6 units along +x";
    Step(16);
    EXPECT_TRUE(Near(line->GetPosition(1), {6, 0, 0}, 1e-4f));
    Step(1);
    EXPECT_FALSE(Shown(line));
}

TEST_F(TreeTasksTest, LaserToPlayerAimsAtThePlayerForItsDurationThenStartsAfreshEachRun)
{
    bt::BehaviorTree* const tree =
        Run(R"({"type": "LaserToPlayer", "Duration": 0.25, "aimAnimatorTriggerName": "Aim",
                "lineMat": {"Color": [1, 0.2, 0.5, 0.7]}})", {}, true);
    LaserToPlayer* const aim = Task<LaserToPlayer>(tree);
    LineRenderer* const line = enemy->GetComponent<LineRenderer>();
    Animator* const animator = enemy->GetComponentInChildren<Animator>();
    Step(1);
    EXPECT_TRUE(Shown(line));
    EXPECT_TRUE(Near(line->GetPosition(1), {10, 0, 0}));
    EXPECT_TRUE(animator->GetBool("Aim"));
    EXPECT_EQ(line->material().BaseColor(), Color(1, 0.2f, 0.5f, 0.7f));
    Step(15); // 16 ticks: 0.25 s aimed
    EXPECT_EQ(tree->Status(), bt::TaskStatus::Running);
    Step(1);
    EXPECT_EQ(tree->Status(), bt::TaskStatus::Success);
    EXPECT_FALSE(Shown(line));
    EXPECT_FALSE(animator->GetBool("Aim"));
    EXPECT_EQ(aim->tickTime, 0.0f);
    EXPECT_EQ(aim->StartAttackTime, Time::TimeSinceStart());
    Step(1);
    EXPECT_EQ(tree->Status(), bt::TaskStatus::Running) << "the next run aims again from 0";
}

TEST_F(TreeTasksTest, AttackStopsTheMoverAndRunsUntilAttackRecoverHasPassed)
{
    bt::BehaviorTree* const tree =
        Run(R"({"type": "Attack", "AttackRecover": 0.5, "attackAnimatorTriggerName": "Attack"})");
    enemy->gameObject().AddComponent<EnemyAttack>();
    enemy->GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});
    Step(1); // start
    EXPECT_TRUE(Near(enemy->GetComponent<Rigidbody>()->Velocity(), {0, 0, 0})) << "AttackAnimStart stops the mover";
    EXPECT_TRUE(enemy->GetComponentInChildren<Animator>()->GetTrigger("Attack"));
    Step(32); // exactly 0.5 s since the start: not yet more than AttackRecover
    EXPECT_EQ(tree->Status(), bt::TaskStatus::Running);
    Step(1);
    EXPECT_EQ(tree->Status(), bt::TaskStatus::Success);
}

TEST_F(TreeTasksTest, OnHitLatchesUntilItEndsAndHoldsTheEnemyForTwoTenths)
{
    LogCapture quiet; // the bare health has no row in the health table
    // The condition subscribes to the enemy's health at set-up.
    bt::BehaviorTree* const hitTree = Run(R"({"type": "OnHit"})", {}, true,
                                          [](GameObject& go) { go.AddComponent<CharacterHealth>(); });
    CharacterHealth* const hp = enemy->GetComponent<CharacterHealth>();
    Rigidbody* const rb = enemy->GetComponent<Rigidbody>();
    Step(1);
    EXPECT_EQ(hitTree->Status(), bt::TaskStatus::Failure);

    hp->OnHit.Invoke();
    EXPECT_TRUE(Task<OnHit>(hitTree)->IsGettingHit);
    EXPECT_FLOAT_EQ(enemy->KnockBackDuration, 0.2f);
    // The hold: whatever moves the enemy, its velocity is put back to zero each
    // frame until 0.2 s have passed (12 frames of 1/64 s; the 13th is past it).
    int held = 0;
    for (int frame = 1; frame <= 14; ++frame) {
        rb->SetVelocity({1, 0, 0});
        Step(1);
        if (frame == 1) {
            EXPECT_EQ(hitTree->Status(), bt::TaskStatus::Success) << "latched";
        } else if (frame == 2) {
            EXPECT_EQ(hitTree->Status(), bt::TaskStatus::Failure) << "the end cleared it";
        }
        if (rb->Velocity().x == 0.0f) held = frame;
    }
    EXPECT_EQ(held, 12);

    // A second hit 0.1 s into the hold restarts it.
    hp->OnHit.Invoke();
    held = 0;
    for (int frame = 1; frame <= 24; ++frame) {
        if (frame == 7) hp->OnHit.Invoke();
        rb->SetVelocity({1, 0, 0});
        Step(1);
        if (rb->Velocity().x == 0.0f) held = frame;
    }
    EXPECT_EQ(held, 6 + 12);
}

TEST_F(TreeTasksTest, MovesEndOnTheirThresholdOrTheirTimeLimit)
{
    struct Case {
        const char* task;
        Vector3 from;
        int framesToSuccess; // -1: still running after 64 frames
    };
    const Case cases[] = {
        {R"({"type": "MoveToPlayer", "ThresholdDis": 5})", {7, 0, 0}, 1},
        {R"({"type": "MoveToPlayer", "ThresholdDis": 5, "MaxMoveTime": 0.25})", {-20, 0, 0}, 18},
        {R"({"type": "MoveToPlayer", "ThresholdDis": 5})", {-20, 0, 0}, -1},
        {R"({"type": "LeavePlayer", "MaxMoveTime": 0.5})", {0, 0, 0}, 34},
        {R"({"type": "LeavePlayer", "ThresholdDis": 12})", {-3, 0, 0}, 1},
        {R"({"type": "MoveToRandom", "MaxMoveTime": 0.25})", {0, 0, 0}, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        bt::BehaviorTree* const tree = Run(c.task, c.from);
        int frames = 0;
        while (frames < 64) {
            Step(1);
            ++frames;
            if (tree->Status() != bt::TaskStatus::Running) break;
        }
        if (c.framesToSuccess < 0) {
            EXPECT_EQ(tree->Status(), bt::TaskStatus::Running);
            EXPECT_LT(EnemyPos().x, c.from.x + 2.0f * 64 * kStep + 0.05f);
            EXPECT_GT(EnemyPos().x, c.from.x + 1.5f) << "it walked at the player";
        } else {
            EXPECT_EQ(tree->Status(), bt::TaskStatus::Success);
            EXPECT_EQ(frames, c.framesToSuccess);
            EXPECT_TRUE(Near(enemy->GetComponent<Rigidbody>()->Velocity(), {0, 0, 0})) << "a move ends standing";
        }
        Destroy(&enemy->gameObject());
        Step(1);
    }
}

TEST_F(TreeTasksTest, LeavePlayerSucceedsOnceThePlayerIsGone)
{
    bt::BehaviorTree* const tree = Run(R"({"type": "LeavePlayer"})", {0, 0, 0});
    Step(5);
    EXPECT_EQ(tree->Status(), bt::TaskStatus::Running) << "the default threshold is never reached";
    EXPECT_LT(EnemyPos().x, 0.0f) << "it walks away from the player";
    Destroy(&player->gameObject());
    Step(1);
    Step(1);
    EXPECT_EQ(tree->Status(), bt::TaskStatus::Success);
}

TEST_F(TreeTasksTest, FlashStartHidesTheModelAndFlashEndShowsItAtASpawnPoint)
{
    LevelSpawnPoints* const points = level->gameObject().AddComponent<LevelSpawnPoints>();
    points->SpawnPositions = {{-6, 8, 0}};
    bt::BehaviorTree* const tree = Run(R"({"type": "Sequence", "children": [
        {"type": "FlashStart", "MaxMoveTime": 0.25}, {"type": "FlashEnd", "MaxMoveTime": 0.25}]})", {2, 2, 0});
    GameObject* const model = enemy->GetComponent<Character>()->CharacterModel.Get();
    Step(18); // FlashStart times out and ends; FlashEnd starts in the same tick
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_TRUE(Near(EnemyPos(), {-6, 8, 0})) << "reappears at the spawn point";
    Step(17);
    EXPECT_EQ(tree->Status(), bt::TaskStatus::Success);
    EXPECT_TRUE(model->ActiveSelf());
}

} // namespace
} // namespace game::movetest
