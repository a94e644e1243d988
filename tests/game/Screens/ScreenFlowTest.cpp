// Which screens the game's events open, and in what order they are stacked.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/Utils/EventCenter.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"
#include "tests/game/Screens/ScreensFixture.h"

namespace game::screentest {
namespace {

using Names = std::vector<std::string>;

void Raise(std::string_view name) { EventManager::TriggerEvent(name); }

TEST(ScreenFlow, InitCachesTheScreenFlowOfTheUIObject)
{
    ScreensFixture f;
    EXPECT_EQ(f.manager->_controller.Get(), f.controller);
}

// Each "GameStart" makes a start screen with the login screen above it; the
// earlier pair stays under the new one.
TEST(ScreenFlow, GameStartOpensTheStartScreenThenTheLoginScreenAboveIt)
{
    ScreensFixture f;
    Raise(EventNames::GameStart);
    EXPECT_EQ(f.Screens(), (Names{"StartPanel", "StoreLoginPanel"}));
    ASSERT_NE(f.Find("StartPanel"), nullptr);
    EXPECT_TRUE(f.Find("StartPanel")->GetComponent<UIPanel>()->IsOpened());
    EXPECT_TRUE(f.Find("StoreLoginPanel")->GetComponent<UIPanel>()->IsOpened());

    Raise(EventNames::GameStart);
    EXPECT_EQ(f.Screens(), (Names{"StartPanel", "StoreLoginPanel", "StartPanel", "StoreLoginPanel"}));
}

// "EnterLevel" opens the HUD, then the joystick; the joystick is removed
// directly (no close step) and made anew around a stage wipe; the HUD closes
// on the typed "CloseMainPanel", which does nothing without a HUD.
TEST(ScreenFlow, LevelScreensFollowTheirEvents)
{
    ScreensFixture f;
    EventCenter::Broadcast(EventNames::CloseMainPanel);
    EXPECT_TRUE(f.Screens().empty());

    Raise(EventNames::EnterLevel);
    EXPECT_EQ(f.Screens(), (Names{"MainScenePanel", "JoyPanel"}));
    ASSERT_TRUE(f.controller->curMainPanel);
    EXPECT_EQ(&f.controller->curMainPanel->gameObject(), f.Find("MainScenePanel"));
    EXPECT_EQ(f.controller->curJoyPanel.Get(), f.Find("JoyPanel"));

    const Ref<GameObject> firstJoy = f.controller->curJoyPanel;
    Raise(EventNames::FadeOutStart);
    EXPECT_FALSE(firstJoy->GetComponent<UIPanel>()->IsClosed()) << "removed without its close step";
    f.Tick();
    EXPECT_FALSE(firstJoy);
    EXPECT_EQ(f.Screens(), (Names{"MainScenePanel"}));

    Raise(EventNames::FadeInFinish);
    Raise(EventNames::OpenJoy);
    EXPECT_EQ(f.Screens(), (Names{"MainScenePanel", "JoyPanel", "JoyPanel"})) << "one already there stays";
    EXPECT_EQ(f.controller->curJoyPanel.Get(), f.Find("JoyPanel", 1));
    Raise(EventNames::CloseJoy);
    f.Tick();
    EXPECT_EQ(f.Screens(), (Names{"MainScenePanel", "JoyPanel"}));

    EventCenter::Broadcast(EventNames::CloseMainPanel);
    EXPECT_TRUE(f.Find("MainScenePanel")->GetComponent<UIPanel>()->IsClosed());
    f.Tick();
    EXPECT_EQ(f.Screens(), (Names{"JoyPanel"}));
    EventCenter::Broadcast(EventNames::CloseMainPanel); // the HUD on record is gone: nothing happens

    Raise(EventNames::OpenMainPanel);
    EXPECT_EQ(f.Screens(), (Names{"JoyPanel", "MainScenePanel"}));
}

TEST(ScreenFlow, UpgradeWavesFollowTheInterval)
{
    struct Case {
        int interval;
        std::vector<int> opening; // of waves 1..10
    };
    const Case cases[] = {
        {3, {4, 7, 10}},
        {0, {}},
        {1, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {4, {5, 9}},
    };
    for (const Case& c : cases) {
        std::vector<int> opened;
        for (int wave = 1; wave <= 10; ++wave) {
            if (UIController::IsUpgradeWave(wave, c.interval)) opened.push_back(wave);
        }
        EXPECT_EQ(opened, c.opening) << "every " << c.interval << " waves";
    }
    EXPECT_FALSE(UIController::IsUpgradeWave(0, 3)) << "before the first wave";
}

// The rule as the level runs it: each "EnterNextWave" reads the new wave number.
TEST(ScreenFlow, EnterNextWaveOpensTheUpgradeScreenAtWavesFourSevenAndTen)
{
    ScreensFixture f;
    std::vector<int> opened;
    for (int wave = 1; wave <= 10; ++wave) {
        f.level->CurrentWaveIndex = wave;
        const int before = f.Count("UpgradePanel");
        Raise(EventNames::EnterNextWave);
        if (f.Count("UpgradePanel") > before) opened.push_back(wave);
    }
    EXPECT_EQ(opened, (std::vector<int>{4, 7, 10}));

    // A weapon picked up while one is open makes a second one above it.
    Raise(EventNames::PickWeapon);
    EXPECT_EQ(f.Count("UpgradePanel"), 4);
    EXPECT_EQ(f.Screens().back(), "UpgradePanel");
    EXPECT_EQ(f.canvas->transform().GetChild(3), &f.Find("UpgradePanel", 3)->transform());
}

TEST(ScreenFlow, EndsTransitionsAndConsentOpenTheirScreens)
{
    ScreensFixture f;
    Raise(EventNames::FinishWave);
    Raise(EventNames::ValidatePrivicy); // no consent panel set: nothing
    EXPECT_TRUE(f.Screens().empty());

    EventCenter::Broadcast<int>(EventNames::SceneTransition, 2);
    Raise(EventNames::Win);
    Raise(EventNames::OnLose);
    EXPECT_EQ(f.Screens(), (Names{"SceneTransitionPanel", "WinPanel", "LosePanel"}));

    f.controller->PrivicyPanel = f.PlainPanel("PrivicyPanel");
    Raise(EventNames::ValidatePrivicy);
    f.controller->LoginSuccess();
    f.controller->OpenStorePanel();
    EXPECT_EQ(f.Screens(), (Names{"SceneTransitionPanel", "WinPanel", "LosePanel", "PrivicyPanel", "PrivicyPanel",
                                  "StoreLoginPanel"}));
}

// Disabled, the screen flow hears none of its fifteen events (the typed ones
// included); enabled again, it hears each once more.
TEST(ScreenFlow, DisablingEndsEverySubscriptionAndEnablingRestoresThem)
{
    ScreensFixture f;
    f.controller->PrivicyPanel = f.PlainPanel("PrivicyPanel");
    const auto raiseAll = [&f] {
        f.level->CurrentWaveIndex = 4;
        for (const std::string_view name :
             {EventNames::OpenJoy, EventNames::EnterLevel, EventNames::FadeOutStart, EventNames::FadeInFinish,
              EventNames::OpenMainPanel, EventNames::CloseJoy, EventNames::Win, EventNames::OnLose,
              EventNames::FinishWave, EventNames::EnterNextWave, EventNames::GameStart, EventNames::PickWeapon,
              EventNames::ValidatePrivicy}) {
            Raise(name);
        }
        EventCenter::Broadcast<int>(EventNames::SceneTransition, 1);
    };

    f.controller->SetEnabled(false);
    LogCapture capture;
    raiseAll();
    EventCenter::Broadcast(EventNames::CloseMainPanel);
    EXPECT_TRUE(f.Screens().empty());

    f.controller->SetEnabled(true);
    raiseAll();
    f.Tick();
    // OpenJoy, EnterLevel and FadeInFinish make three joysticks, and FadeOutStart and CloseJoy
    // each remove the newest; EnterLevel and OpenMainPanel make two HUDs.
    EXPECT_EQ(f.Count("MainScenePanel"), 2);
    EXPECT_EQ(f.Count("JoyPanel"), 1);
    EXPECT_EQ(f.Count("WinPanel"), 1);
    EXPECT_EQ(f.Count("LosePanel"), 1);
    EXPECT_EQ(f.Count("UpgradePanel"), 2);
    EXPECT_EQ(f.Count("StartPanel"), 1);
    EXPECT_EQ(f.Count("StoreLoginPanel"), 1);
    EXPECT_EQ(f.Count("PrivicyPanel"), 1);
    EXPECT_EQ(f.Count("SceneTransitionPanel"), 1);
    EventCenter::Broadcast(EventNames::CloseMainPanel);
    f.Tick();
    EXPECT_EQ(f.Count("MainScenePanel"), 1) << "the HUD on record closed";
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

// The designer-data rule on every template field: empty, or a panel template.
TEST(ScreenFlow, TemplateFieldsTakeOnlyPanelTemplates)
{
    ScreensFixture f;
    GameObject* notAPanel = GameObject::CreatePrototype("Banner");
    f.holder.prototypes.push_back(notAPanel);
    EXPECT_FALSE(UIController::IsPanelTemplate(TemplateRef("templates/Banner.json", notAPanel)));
    EXPECT_TRUE(UIController::IsPanelTemplate(f.controller->StartPanel));
    EXPECT_TRUE(UIController::IsPanelTemplate(TemplateRef())) << "an empty one is reported when used";

    f.controller->WinPanel = TemplateRef("templates/Banner.json", notAPanel);
    LogCapture capture;
    Raise(EventNames::Win);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "WinPanel is not a panel template"));
    EXPECT_TRUE(f.Screens().empty());
}

TEST(ScreenFlow, AMissingTemplateIsNamedAndTheOtherScreensStillOpen)
{
    ScreensFixture f;
    f.controller->StartPanel = TemplateRef();
    LogCapture capture;
    Raise(EventNames::GameStart);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "StartPanel names no template"));
    EXPECT_EQ(f.Screens(), (Names{"StoreLoginPanel"}));
}

} // namespace
} // namespace game::screentest
