// After an elite wave: the hold until the player has finished equipping, the
// wait for the field's pickups, 0.2 s, and the stage-switch request followed
// by 2.5 s; non-elite waves neither hold nor switch.

#include "tests/game/LevelFlow/LevelFlowFixture.h"

#include "game/Managers/TimeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

class EliteLevel : public testing::LevelFlowFixture {
public:
    EliteLevel()
    {
        // No pickup kind exists in these tests, so an entry the registry keeps
        // stands for a pickup lying on the field: the registry's own per-frame
        // purge of gone entries is switched off.
        EXPECT_EQ(LevelManager::Instance(), level);
        level->SetEnabled(false);
    }

    void DropPickup() { level->pickableObjs.emplace_back(); }
    void CollectPickups() { level->pickableObjs.clear(); }
    void FinishEquipWeapon() { EventManager::TriggerEvent(EventNames::FinishEquipWeapon); }

    // Starts the level and runs until its first wave is cleared; the frame it was.
    int RunToCleared()
    {
        EnterLevel();
        EXPECT_TRUE(RunUntil([this] { return Cleared(); }));
        return frame;
    }
};

class EliteHoldTest : public ::testing::Test, public EliteLevel {};

TEST(EliteHoldCases, AnEliteWaveHoldsForEquippingThenForThePickupsThenMayRequestAStageSwitch)
{
    struct Case {
        const char* name;
        bool gotoNextScene;
        int sceneIndex;
    };
    const Case cases[] = {
        {"no stage switch: the wave ends 0.2 s after the last pickup", false, 2},
        {"stage switch to 2: requested 0.2 s after the last pickup, the wave ends 2.5 s later", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EliteLevel f;
        f.AddWave({}, /*elite=*/true, c.gotoNextScene, c.sceneIndex);
        f.AddWave();
        f.EnterLevel();
        f.Frames(2);
        EXPECT_TRUE(f.controller->SpawnedElite) << "set when the elite wave starts";
        f.DropPickup();

        ASSERT_TRUE(f.RunUntil([&f] { return f.Cleared(); }));
        f.Frames(20 + 200);
        EXPECT_EQ(f.Count("FinishWave"), 0) << "the hold flag is still set";

        f.FinishEquipWeapon();
        EXPECT_FALSE(f.controller->SpawnedElite);
        f.Frames(200);
        EXPECT_EQ(f.Count("FinishWave"), 0) << "a pickup is still on the field";
        EXPECT_EQ(f.Count("SceneTransition " + std::to_string(c.sceneIndex)), 0);

        f.CollectPickups();
        const int collected = f.frame;
        ASSERT_TRUE(f.RunUntilEntry("EnterNextWave 2"));
        // The empty list is seen in the next frame; 0.2 s is 4 frames after that.
        const int settled = collected + 1 + 4;
        const int end = c.gotoNextScene ? settled + 50 : settled;
        EXPECT_EQ(f.FramesOf("FinishWave"), (std::vector<int>{end}));
        if (c.gotoNextScene) {
            EXPECT_EQ(f.FramesOf("SceneTransition 2"), (std::vector<int>{settled}));
        } else {
            EXPECT_EQ(f.Count("SceneTransition 2"), 0);
        }
    }
}

TEST_F(EliteHoldTest, ANonEliteWaveNeitherHoldsNorSwitchesTheStage)
{
    AddWave({}, /*elite=*/false, /*gotoNextScene=*/true, /*sceneIndex=*/1);
    AddWave();
    DropPickup();
    const int cleared = RunToCleared();
    EXPECT_FALSE(controller->SpawnedElite);
    // A finished equipping during the wave only clears the (unset) flag.
    FinishEquipWeapon();
    ASSERT_TRUE(RunUntilEntry("FinishWave"));
    EXPECT_EQ(FramesOf("FinishWave").front(), cleared + 20) << "the pickup on the field does not hold it";
    EXPECT_EQ(Count("SceneTransition 1"), 0);
}

TEST_F(EliteHoldTest, FinishingEquippingDuringTheEliteWaveReleasesItsHoldInAdvance)
{
    // The wave lasts 5.6 s (a clip window to 5 s plus the appear delay).
    AddWave({Clip(0, 0.0f, 0.25f)}, /*elite=*/true);
    AddWave();
    EnterLevel();
    Frames(20);
    ASSERT_TRUE(controller->SpawnedElite);
    FinishEquipWeapon();
    EXPECT_FALSE(controller->SpawnedElite);
    ASSERT_TRUE(RunUntil([this] { return Cleared(); }));
    const int cleared = frame;
    ASSERT_TRUE(RunUntilEntry("FinishWave"));
    // WaveInterval, then the flag and the empty list each seen one frame later, then 0.2 s.
    EXPECT_EQ(FramesOf("FinishWave").front(), cleared + 20 + 1 + 1 + 4);
}

TEST_F(EliteHoldTest, StoppedTimeStretchesTheWaitAfterTheStageSwitchRequest)
{
    AddWave({}, /*elite=*/true, /*gotoNextScene=*/true, /*sceneIndex=*/3);
    AddWave();
    RunToCleared();
    FinishEquipWeapon();
    ASSERT_TRUE(RunUntilEntry("SceneTransition 3"));
    const int requested = frame;
    TimeManager::Instance()->StopTime();
    Frames(100);
    EXPECT_EQ(Count("FinishWave"), 0);
    TimeManager::Instance()->StartTime();
    ASSERT_TRUE(RunUntilEntry("FinishWave"));
    EXPECT_EQ(FramesOf("FinishWave").front(), requested + 100 + 50);
    EXPECT_EQ(At(frame).back(), "EnterNextWave 2");
}

} // namespace
} // namespace game
