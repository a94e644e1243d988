// The wave loop: what it raises for each wave and in which frame, what it waits
// for before a wave ends, the designer switch that holds it, and the level
// start that only happens once.

#include "tests/game/LevelFlow/LevelFlowFixture.h"

#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

using Lines = std::vector<std::string>;

std::string PassWave(int n) { return "#PassWave {\"#WaveIndex\":\"" + std::to_string(n) + "\"}"; }

class WaveLoopTest : public ::testing::Test, public testing::LevelFlowFixture {};

TEST_F(WaveLoopTest, AWaveEndsAndTheNextIsAnnouncedInTheSameFrame)
{
    AddWave();
    AddWave();
    AddWave();
    EnterLevel();
    ASSERT_NE(controller->fsm, nullptr);
    EXPECT_EQ(controller->fsm->State(), LevelController::LevelState::Spawning);
    EXPECT_EQ(level->CurrentWaveIndex, 0);
    EXPECT_TRUE(journal.empty()) << "the first wave waits for the designer switch, tested from the next frame";

    Frames(1);
    EXPECT_EQ(At(1), (Lines{PassWave(1), "EnterNextWave 1"}));

    // Wave 1 is spawned in frame 2, found cleared in frame 3 (no clips, no
    // enemies), and ends WaveInterval (20 frames) later.
    ASSERT_TRUE(RunUntilEntry("FinishWave"));
    const int firstEnd = FramesOf("FinishWave").front();
    EXPECT_EQ(firstEnd, 23);
    EXPECT_EQ(At(firstEnd), (Lines{"FinishWave", PassWave(2), "EnterNextWave 2"}))
        << "the end of one wave, the count, the analytics event and the next announcement share one step";

    ASSERT_TRUE(RunUntilEntry("Win"));
    EXPECT_EQ(FramesOf("FinishWave"), (std::vector<int>{23, 45, 67}));
    EXPECT_EQ(FramesOf(PassWave(3)), (std::vector<int>{45}));
    EXPECT_EQ(level->CurrentWaveIndex, 3);
    EXPECT_EQ(Count("#PassWave {\"#WaveIndex\":\"4\"}"), 0);
}

TEST(WaveLoopCases, AWaveEndsWaveIntervalAfterEveryClipHasFinishedAndNoEnemyIsLeft)
{
    struct Case {
        const char* name;
        bool killBeforeClipsFinish;
    };
    const Case cases[] = {
        {"enemies outlive the clips: the last death clears the wave", false},
        {"enemies die first: the last clip's end clears the wave", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::LevelFlowFixture f;
        // Two enemies brought in at the first tick (they appear 0.6 s later), and a clip without
        // enemies whose window lasts until 5 s (finished after 5.6 s).
        f.AddWave({f.Clip(2, 0.0f, 0.05f), f.Clip(0, 0.0f, 0.25f)});
        f.EnterLevel();
        ASSERT_TRUE(f.RunUntil([&f] { return f.level->CurrentEnemies.size() == 2; }, 100));
        std::vector<Ref<Character>> enemies = f.level->CurrentEnemies;
        if (c.killBeforeClipsFinish) {
            for (const Ref<Character>& e : enemies) Destroy(&e->gameObject());
            f.Frames(2);
            EXPECT_TRUE(f.level->CurrentEnemies.empty());
            EXPECT_FALSE(f.controller->enemySpawnController->FinishSpawn);
        } else {
            ASSERT_TRUE(f.RunUntil([&f] { return f.controller->enemySpawnController->FinishSpawn; }));
            Destroy(&enemies[0]->gameObject());
            f.Frames(200);
            EXPECT_EQ(f.level->CurrentEnemies.size(), 1u);
            EXPECT_EQ(f.Count("FinishWave"), 0) << "one enemy is still on the field";
            Destroy(&enemies[1]->gameObject());
        }
        ASSERT_TRUE(f.RunUntil([&f] { return f.Cleared(); }));
        EXPECT_EQ(f.Count("FinishWave"), 0);
        const int cleared = f.frame;
        ASSERT_TRUE(f.RunUntilEntry("FinishWave"));
        EXPECT_EQ(f.FramesOf("FinishWave").front(), cleared + 20) << "WaveInterval of 1 s";
    }
}

// With an appear wait of 0.59 s, the clip's end (0.59 s after its window) and the end of
// the last enemy's appear wait fall in the same frame, and the loop looks at the field
// before the enemy is registered: an appearing enemy counts as present from its activation.
// The enemy comes in at the wave's first tick (0.05 s), inside a window that ends at 0.055 s:
// both waits end in frame 13.
TEST_F(WaveLoopTest, AnEnemyStillAppearingKeepsItsWaveFromClearing)
{
    level->InitEnemyWaitingTime = 0.59f;
    AddWave({Clip(1, 0.0f, 0.055f / Wave::WaveTime)});
    AddWave();
    EnterLevel();
    ASSERT_TRUE(RunUntil([this] { return controller->enemySpawnController != nullptr; }, 10));
    ASSERT_TRUE(RunUntil([this] { return controller->enemySpawnController->FinishSpawn; }, 100));
    EXPECT_TRUE(level->EnemiesPresent());
    ASSERT_TRUE(RunUntil([this] { return level->CurrentEnemies.size() == 1; }, 5))
        << "registered at the end of its appear wait";
    Frames(100);
    EXPECT_EQ(Count("FinishWave"), 0) << "the enemy is alive";

    Destroy(&level->CurrentEnemies.front()->gameObject());
    ASSERT_TRUE(RunUntilEntry("FinishWave"));
}

TEST_F(WaveLoopTest, TheDesignerSwitchHoldsTheLoopBeforeEachWave)
{
    AddWave({Clip(1, 0.0f, 0.0f)});
    controller->SpawnEnemy = false;
    EnterLevel();
    Frames(100);
    EXPECT_EQ(level->CurrentWaveIndex, 0);
    EXPECT_TRUE(journal.empty());

    controller->SpawnEnemy = true;
    Frames(1);
    EXPECT_EQ(At(frame), (Lines{PassWave(1), "EnterNextWave 1"}));
    // Off again between the announcement and the spawn: the wave's enemies are not made.
    controller->SpawnEnemy = false;
    Frames(100);
    EXPECT_EQ(controller->enemySpawnController, nullptr);
    EXPECT_TRUE(level->EnemiesPool.empty());

    controller->SpawnEnemy = true;
    Frames(1);
    ASSERT_NE(controller->enemySpawnController, nullptr);
    EXPECT_EQ(level->EnemiesPool.size(), 1u) << "the wave started in the frame the switch was seen";
}

TEST_F(WaveLoopTest, EnterLevelWhileTheLevelRunsIsIgnored)
{
    AddWave();
    AddWave();
    EnterLevel();
    Frames(5);
    const StateMachine<LevelController::LevelState>* const machine = controller->fsm.get();
    const testing::Journal before = journal;
    {
        LogCapture log;
        EnterLevel();
        EXPECT_TRUE(log.Contains(LogLevel::Warn, "already running"));
    }
    EXPECT_EQ(controller->fsm.get(), machine);
    EXPECT_EQ(FindObjectsOfType<Character>().size(), 1u) << "one player";
    EXPECT_EQ(level->CurrentPlayer.Get(), FindObjectsOfType<Character>().front());
    EXPECT_EQ(controller->fsm->State(), LevelController::LevelState::Spawning);
    EXPECT_EQ(level->CurrentWaveIndex, 1);
    EXPECT_EQ(journal.size(), before.size());

    ASSERT_TRUE(RunUntilEntry("Win"));
    EXPECT_EQ(FramesOf("FinishWave"), (std::vector<int>{23, 45})) << "the running loop kept its pace";
    EXPECT_EQ(Count(PassWave(1)), 1);
    EXPECT_EQ(Count(PassWave(2)), 1);

    // Nor does it start again after the win.
    EnterLevel();
    Frames(100);
    EXPECT_EQ(level->CurrentWaveIndex, 2);
    EXPECT_EQ(Count(PassWave(1)), 1);
    EXPECT_EQ(Count("Win"), 1);
}

} // namespace
} // namespace game
