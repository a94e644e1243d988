// The level end ("LevelEnd!", EndWait, "Win"), the game start ("GameStart" on
// the first frame and on every consent close), the level controller's designer
// values, and the analytics sink that stands in for the store.

#include "tests/game/LevelFlow/LevelFlowFixture.h"

#include "engine/assets/AssetError.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "game/Managers/GameManager.h"
#include "game/UI/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Runs the whole loop and compares frame numbers. With two waves, wave 1 is announced in frame 1,
// spawned in 2, found cleared in 3 and ended 20 frames later in 23; wave 2 repeats the 22 frames
// and ends in 45. Without waves the loop reaches its end in frame 1.
TEST(LevelEndTest, AfterTheLastWaveTheLevelLogsItsEndAndWinsEndWaitLater)
{
    struct Case {
        const char* name;
        int waves;
        // Read only when there are waves; the case without any expects frame 1 instead.
        int lastWaveEnd; // frame of the last "FinishWave" (0: none)
    };
    const Case cases[] = {
        {"two waves: the end follows the last wave's end in the same step", 2, 45},
        {"no wave: the end follows the first test of the designer switch", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::LevelFlowFixture f;
        for (int i = 0; i < c.waves; ++i) f.AddWave();
        f.controller->EndWait = 0.5f;
        LogCapture log;
        f.EnterLevel();
        ASSERT_TRUE(f.RunUntil([&log] { return log.Contains("LevelEnd!"); }));
        const int ended = f.frame;
        EXPECT_EQ(ended, c.waves == 0 ? 1 : c.lastWaveEnd);
        EXPECT_EQ(f.Count("FinishWave"), c.waves);
        if (c.waves > 0) {
            EXPECT_EQ(f.FramesOf("FinishWave").back(), ended);
        }
        EXPECT_EQ(f.controller->fsm->State(), LevelController::LevelState::LvEnd);
        EXPECT_EQ(f.controller->fsm->LastState(), LevelController::LevelState::Spawning);

        // 0.5 s is 10 frames of 0.05 s. Running 300 leaves ample room for a second "Win" or a
        // further wave announcement to show up.
        f.Frames(300);
        EXPECT_EQ(f.FramesOf("Win"), (std::vector<int>{ended + 10})) << "EndWait 0.5 s, once";
        EXPECT_EQ(f.Count("EnterNextWave " + std::to_string(c.waves + 1)), 0);
    }
}

// The empty reference replaces the fixture's list before the level is entered. 200 frames are 10 s
// of game time, in which neither the end line nor "Win" may appear.
TEST(LevelEndTest, ALevelWithoutAWaveListReportsItAndNeverWins)
{
    testing::LevelFlowFixture f;
    f.level->CurrentLvWave = AssetRef<LevelWaves>();
    LogCapture log;
    f.EnterLevel();
    f.Frames(200);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CurrentLvWave"));
    EXPECT_FALSE(log.Contains("LevelEnd!"));
    EXPECT_EQ(f.Count("Win"), 0);
}

class GameStartTest : public ::testing::Test {
protected:
    GameStartTest()
    {
        GameObject::Create("Events")->AddComponent<EventManager>();
        GameObject* const ui = GameObject::Create("UI");
        uiManager = ui->AddComponent<UIManager>();
        GameObject::Create("Canvas", &ui->transform())->AddComponent<Canvas>();
        // Listens before the GameManager exists, so its first start cannot be missed. Both vectors
        // grow together: entry i of uiReady tells whether the canvas was already found when start
        // i was raised.
        EventManager::StartListening(EventNames::GameStart, EventManager::Listener(std::function<void()>([this] {
                                         starts.push_back(frame);
                                         uiReady.push_back(uiManager->_canvas.Get() != nullptr);
                                     })));
        game = GameObject::Create("Game")->AddComponent<GameManager>();
    }

    void Frames(int count)
    {
        // The count goes up before the tick, so an event raised inside the first tick is noted as
        // frame 1, and one raised between ticks carries the number of the last finished frame.
        for (int i = 0; i < count; ++i) {
            ++frame;
            world.Tick(0.05f);
        }
    }

    World world;
    UIManager* uiManager = nullptr;
    GameManager* game = nullptr;
    int frame = 0;
    std::vector<int> starts;
    std::vector<bool> uiReady;
};

TEST_F(GameStartTest, TheFirstFrameSetsUpTheUIThenStartsAndEveryConsentCloseStartsAgain)
{
    // Creating the manager must not raise the start by itself; that waits for the first tick.
    EXPECT_TRUE(starts.empty());
    Frames(3);
    EXPECT_EQ(starts, (std::vector<int>{1}));
    EXPECT_EQ(uiReady, (std::vector<bool>{true})) << "the UI is set up before the start is raised";

    EventManager::TriggerEvent(EventNames::PrivicyPermitted);
    Frames(1);
    EventManager::TriggerEvent(EventNames::PrivicyPermitted);
    // The first consent comes after frame 3 and the second after frame 4, with no tick in between,
    // so 3 and 4 also show that the start is raised within the TriggerEvent call.
    EXPECT_EQ(starts, (std::vector<int>{1, 3, 4}));

    game->SetEnabled(false);
    EventManager::TriggerEvent(EventNames::PrivicyPermitted);
    EXPECT_EQ(starts.size(), 3u) << "a disabled manager no longer hears the consent";
}

TEST(LevelControllerDataTest, DesignerValuesLoadAndBadWaitsAreNamedByFileAndField)
{
    AssetDatabase db(std::filesystem::path(GAME_SOURCE_DIR) / "tests/game/LevelFlow/data");
    const GameObject* const good = db.LoadTemplate("templates/level_controller.json");
    ASSERT_NE(good, nullptr);
    const LevelController* const controller = good->GetComponent<LevelController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->SpawnEnemy);
    EXPECT_EQ(controller->InitWait, 2.0f);
    EXPECT_EQ(controller->WaveInterval, 0.5f);
    EXPECT_EQ(controller->EndWait, 3.0f);

    // Each pair is a template and the text its error must contain: the field's path inside the
    // file, the accepted range and the rejected value. Zero is refused because the lower bound is
    // exclusive, and infinity because it exceeds 3600.
    const char* const bad[][2] = {
        {"templates/bad_wave_interval.json", "/components/0/WaveInterval: must be > 0 and at most 3600, got -1"},
        {"templates/bad_wave_interval_long.json", "/components/0/WaveInterval: must be > 0 and at most 3600, got 100000"},
        {"templates/bad_end_wait.json", "/components/0/EndWait: must be > 0 and at most 3600, got inf"},
        {"templates/bad_init_wait.json", "/components/0/InitWait: must be > 0 and at most 3600, got 0"},
    };
    for (const auto& [path, message] : bad) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(db.LoadTemplate(path), nullptr);
        // Must be an ASSERT: front() on an empty list is undefined.
        ASSERT_FALSE(db.Errors().empty());
        const std::string text = db.Errors().front().what();
        EXPECT_NE(text.find(path), std::string::npos) << text;
        EXPECT_NE(text.find(message), std::string::npos) << text;
        // The same database loads every bad file, so without clearing, front() would still return
        // the first file's error in the next round.
        db.ClearErrors();
    }
}

// Compares the complete list of captured lines, so an extra, missing or reordered line fails too.
// Empty properties must leave no trailing space after the event name, as "play_game" shows.
TEST(StoreAnalyticsTest, WithoutTheStoreEveryCallIsWrittenToTheLog)
{
    // Whatever sink an earlier test left, null puts the log sink in.
    std::unique_ptr<AnalyticsSink> previous = StoreDB::SetSink(nullptr);
    LogCapture log;
    StoreDB::TrackEvent("#PassWave", R"({"#WaveIndex":"12"})");
    StoreDB::TrackEvent("play_game", "");
    StoreDB::SetUser("65f0c0ffee");
    StoreDB::ClearUser();
    // Puts the earlier sink back, so that this test does not change where later tests' analytics
    // go.
    StoreDB::SetSink(std::move(previous));

    std::vector<std::string> lines;
    for (const LogLine& line : log.Lines()) lines.push_back(line.text);
    EXPECT_EQ(lines, (std::vector<std::string>{R"(Analytics: event #PassWave {"#WaveIndex":"12"})",
                                               "Analytics: event play_game", "Analytics: user 65f0c0ffee",
                                               "Analytics: user cleared"}));
}

} // namespace
} // namespace game
