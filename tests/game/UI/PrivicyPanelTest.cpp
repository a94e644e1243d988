// The consent screen: shown at the first launch before the start screen, its
// continue button follows the toggle, continuing stores the consent at once and
// starts the game; a later launch never shows it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/PrefStore.h"
#include "game/Managers/GameManager.h"
#include "game/UI/PrivicyPanel/PrivicyPanelController.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/game/Screens/ScreensFixture.h"

namespace game::screentest {
namespace {

using Names = std::vector<std::string>;

// The game's UI with the consent screen in its flow, a game manager, and a
// count of the events the consent screen leads to.
class ConsentFixture : public ScreensFixture {
public:
    ConsentFixture()
    {
        controller->PrivicyPanel = Template("templates/ui/PrivicyPanel.json");
        CountEvent(EventNames::PrivicyPermitted, permitted);
        CountEvent(EventNames::GameStart, started);
    }

    void CountEvent(std::string_view name, int& counter)
    {
        int* const c = &counter;
        EventManager::StartListening(name, EventManager::Listener(std::function<void()>([c] { ++*c; })));
    }

    // A launch: the game manager's first frame.
    void Launch()
    {
        GameObject::Create("Game")->AddComponent<GameManager>();
        Tick();
    }

    PrivicyPanelController* Consent() const
    {
        GameObject* const panel = Find("PrivicyPanel");
        return panel != nullptr ? panel->GetComponent<PrivicyPanelController>() : nullptr;
    }
    bool Shown() const
    {
        const PrivicyPanelController* const consent = Consent();
        return consent != nullptr && !consent->_panel()->IsClosed() &&
               consent->_panel()->PanelNode->gameObject().ActiveInHierarchy();
    }

    engine::testing::TempDataDir data;
    int permitted = 0;
    int started = 0;
};

TEST(Consent, FirstLaunchAsksBeforeTheStartScreenAndContinuingStoresItAndStartsTheGame)
{
    ConsentFixture f;
    f.Launch();
    ASSERT_TRUE(f.Shown());
    EXPECT_EQ(f.Screens(), (Names{"PrivicyPanel"})) << "no start screen before consent";
    EXPECT_EQ(f.started, 0);
    PrivicyPanelController* const consent = f.Consent();
    Toggle* const toggle = consent->UserPermitted.Get();
    Button* const button = consent->ContinueButton.Get();
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(button->IsInteractable());

    // Pressing the disabled button does nothing.
    f.Tap(button->gameObject());
    EXPECT_TRUE(f.Shown());
    EXPECT_FALSE(engine::PrefStore::HasKey("PrivicyPermitted"));

    // Tick, untick, tick: the button follows the box.
    f.Tap(toggle->gameObject());
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(button->IsInteractable());
    f.Tap(toggle->gameObject());
    EXPECT_FALSE(button->IsInteractable());
    f.Tap(toggle->gameObject());
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_EQ(f.permitted, 0);

    // In the "GameStart" that follows, the consent screen is hidden but not yet gone.
    bool hiddenButThere = false;
    const Ref<GameObject> consentObject(&consent->gameObject());
    EventManager::StartListening(EventNames::GameStart, EventManager::Listener(std::function<void()>([&] {
                                     hiddenButThere = consentObject && !consentObject->GetComponent<UIPanel>()
                                                                            ->PanelNode->gameObject()
                                                                            .ActiveSelf();
                                 })));
    f.Tap(button->gameObject());
    EXPECT_EQ(engine::PrefStore::GetInt("PrivicyPermitted", 0), 1);
    EXPECT_TRUE(engine::testing::TempDataDir::Read(f.data.Data() / "Preferences.json").find("\"PrivicyPermitted\": 1") !=
                std::string::npos)
        << "written to disk at once";
    EXPECT_EQ(f.permitted, 1);
    EXPECT_EQ(f.started, 1);
    EXPECT_TRUE(hiddenButThere);
    f.Tick();
    EXPECT_EQ(f.Screens(), (Names{"StartPanel", "StoreLoginPanel"}));
}

// A later launch: the screen closes in its own enable step, never shows, and
// the game starts once.
TEST(Consent, ALaterLaunchNeverShowsItAndStartsTheGameOnce)
{
    ConsentFixture f;
    ASSERT_TRUE(engine::PrefStore::SetInt("PrivicyPermitted", 1));
    bool everShown = false;
    EventManager::StartListening(EventNames::PrivicyPermitted, EventManager::Listener(std::function<void()>([&] {
                                     everShown = everShown || f.Shown();
                                 })));
    f.Launch();
    EXPECT_FALSE(everShown);
    EXPECT_EQ(f.permitted, 1);
    EXPECT_EQ(f.started, 1);
    EXPECT_EQ(f.Count("StartPanel"), 1);
    EXPECT_EQ(f.Count("StoreLoginPanel"), 1);
    f.Tick();
    EXPECT_EQ(f.Screens(), (Names{"StartPanel", "StoreLoginPanel"}));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

// Only 1 is consent: any other stored value asks again.
TEST(Consent, AStoredValueOtherThanOneAsksAgain)
{
    ConsentFixture f;
    ASSERT_TRUE(engine::PrefStore::SetInt("PrivicyPermitted", 2));
    f.Launch();
    ASSERT_TRUE(f.Shown());
    EXPECT_FALSE(f.Consent()->ContinueButton->IsInteractable());
    EXPECT_EQ(f.started, 0);
}

// Without a consent screen in the flow the game starts straight away.
TEST(Consent, WithoutAConsentScreenTheGameStartsAtOnce)
{
    ConsentFixture f;
    f.controller->PrivicyPanel = TemplateRef();
    f.Launch();
    EXPECT_EQ(f.started, 1);
    EXPECT_EQ(f.Screens(), (Names{"StartPanel", "StoreLoginPanel"}));
}

} // namespace
} // namespace game::screentest
