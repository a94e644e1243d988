// The screens of a run, made from the game's own templates: the start button,
// the login screen's place, the HUD's labels, the end screens and their
// restart, the elite health bar, the random-selection screen, the login opener.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Characters/Character.h"
#include "game/Characters/EnemyHealth.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Save/SharedData.h"
#include "game/UI/EliteHpController.h"
#include "game/UI/LoginOpen.h"
#include "game/UI/MainScenePanelController.h"
#include "game/UI/SelectRandPanelController.h"
#include "game/UI/UIElementController.h"
#include "game/UI/WinPanelController.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"
#include "game/Weapon/Weapon.h"
#include "game/Weapon/WeaponConfig.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/game/Screens/ScreensFixture.h"

namespace game::screentest {
namespace {

void Raise(std::string_view name) { EventManager::TriggerEvent(name); }

const Text* LabelUnder(const GameObject* root, const std::string& path)
{
    const Transform* t = root != nullptr ? root->transform().Find(path) : nullptr;
    return t != nullptr ? t->gameObject().GetComponent<Text>() : nullptr;
}

std::string ShownAt(const GameObject* root, const std::string& path)
{
    const Text* label = LabelUnder(root, path);
    return label != nullptr ? label->ShownText() : "(no label at " + path + ")";
}

// The gold is a run value that outlives every scene; each test starts it at 0.
struct GoldReset {
    GoldReset() { SharedData::Gold = 0; }
    ~GoldReset() { SharedData::Gold = 0; }
};

// The start button is pressed where the player sees it, under the login screen
// above: "EnterLevel" is raised while the start screen is still open, then it
// closes; the level's screens come up.
TEST(RunScreens, TheStartButtonStartsTheLevelThenClosesTheStartScreen)
{
    ScreensFixture f;
    Raise(EventNames::GameStart);
    f.Tick();
    GameObject* start = f.Find("StartPanel");
    ASSERT_NE(start, nullptr);
    const Transform* buttonAt = start->transform().Find("Node/Start");
    ASSERT_NE(buttonAt, nullptr);
    const GameObject& button = buttonAt->gameObject();
    EXPECT_EQ(f.ui->Raycast(ScreenRectOf(button).Center()), &button) << "nothing of the login screen covers it";

    std::vector<bool> startOpenWhenHeard;
    EventManager::StartListening(EventNames::EnterLevel, EventManager::Listener(std::function<void()>([&] {
                                     startOpenWhenHeard.push_back(!start->GetComponent<UIPanel>()->IsClosed());
                                 })));
    const Ref<GameObject> startRef(start);
    f.Tap(button); // the click, then the closed start screen goes at the end of the frame
    EXPECT_EQ(startOpenWhenHeard, (std::vector<bool>{true}));
    EXPECT_FALSE(startRef);
    EXPECT_EQ(f.Screens(), (std::vector<std::string>{"StoreLoginPanel", "MainScenePanel", "JoyPanel"}));
}

// The upgrade screen stays until its button is pressed; the press closes it
// first and then ends the equipping pause with "FinishEquipWeapon".
TEST(RunScreens, TheUpgradeScreensButtonClosesItThenFinishesEquipping)
{
    ScreensFixture f;
    Raise(EventNames::PickWeapon);
    f.Tick(240); // four seconds: it is no timed notice
    GameObject* upgrade = f.Find("UpgradePanel");
    ASSERT_NE(upgrade, nullptr) << "it waits for the player";
    const Transform* at = upgrade->transform().Find("Node/Close");
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(ShownAt(&at->gameObject(), "Label"), "继续");

    std::vector<bool> closedWhenHeard;
    EventManager::StartListening(EventNames::FinishEquipWeapon, EventManager::Listener(std::function<void()>([&] {
                                     closedWhenHeard.push_back(upgrade->GetComponent<UIPanel>()->IsClosed());
                                 })));
    const Ref<GameObject> upgradeRef(upgrade);
    f.Tap(at->gameObject());
    EXPECT_EQ(closedWhenHeard, (std::vector<bool>{true}));
    f.Tick();
    EXPECT_FALSE(upgradeRef);
}

// Until the store account is linked the login button shows that it cannot be
// pressed, and pressing it does nothing.
// The login button looks pressable and opens the account panel above the
// login screen.
TEST(RunScreens, TheLoginButtonOpensTheAccountPanel)
{
    ScreensFixture f;
    Raise(EventNames::GameStart);
    f.Tick();
    GameObject* login = f.Find("StoreLoginPanel");
    ASSERT_NE(login, nullptr);
    const Transform* at = login->transform().Find("Node/Bar/Login");
    ASSERT_NE(at, nullptr);
    GameObject& button = at->gameObject();
    const BtnController* looks = button.GetComponent<BtnController>();
    ASSERT_NE(looks, nullptr);
    EXPECT_TRUE(button.GetComponent<Button>()->IsInteractable());
    EXPECT_EQ(button.GetComponent<Image>()->DrawColor(), looks->EnableColor);
    EXPECT_EQ(LabelUnder(&button, "Label")->GetColor(), looks->EnableTextColor);
    EXPECT_EQ(ShownAt(&button, "Label"), "登录");

    std::vector<std::string> expected = f.Screens();
    expected.push_back("LocalAccountPanel");
    f.Tap(button);
    EXPECT_EQ(f.Screens(), expected);
}

// The wave label reads "第" + wave + "波" from the open step on and follows each
// "EnterNextWave"; the gold label follows every change of the gold. A closed
// HUD follows neither, and one removed without closing is not called again.
TEST(RunScreens, TheHudShowsTheWaveAndTheGold)
{
    GoldReset gold;
    SharedData::Gold = 35;
    ScreensFixture f;
    Raise(EventNames::OpenMainPanel);
    GameObject* hud = f.Find("MainScenePanel");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(ShownAt(hud, "Node/Top/Wave"), "第0波");
    EXPECT_EQ(ShownAt(hud, "Node/Top/Gold"), "35");

    for (const auto& [wave, text] : {std::pair{1, "第1波"}, std::pair{2, "第2波"}, std::pair{12, "第12波"}}) {
        f.level->CurrentWaveIndex = wave;
        Raise(EventNames::EnterNextWave);
        EXPECT_EQ(ShownAt(hud, "Node/Top/Wave"), text);
    }
    SharedData::Gold += 10;
    EXPECT_EQ(ShownAt(hud, "Node/Top/Gold"), "45");
    hud->GetComponent<MainScenePanelController>()->AddGold();
    EXPECT_EQ(SharedData::Gold.Value(), 55);
    EXPECT_EQ(ShownAt(hud, "Node/Top/Gold"), "55");

    // Closed: the wave label stops at once; the gold until the object is gone.
    hud->GetComponent<UIPanel>()->ClosePanel();
    f.level->CurrentWaveIndex = 13;
    Raise(EventNames::EnterNextWave);
    EXPECT_EQ(ShownAt(hud, "Node/Top/Wave"), "第12波");
    f.Tick();
    SharedData::Gold = 7;

    // Removed without closing (the scene's own teardown does this too).
    Raise(EventNames::OpenMainPanel);
    GameObject* second = f.Find("MainScenePanel");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ShownAt(second, "Node/Top/Wave"), "第13波");
    EXPECT_EQ(ShownAt(second, "Node/Top/Gold"), "7");
    Destroy(second);
    f.Tick();
    f.level->CurrentWaveIndex = 14;
    Raise(EventNames::EnterNextWave);
    SharedData::Gold = 8;
    EXPECT_EQ(SharedData::Gold.HandlerCount(), 0u);
}

// Either end screen pauses the game while it is open; its button closes it,
// which lets the clock run again, and then "Level1" is loaded anew.
TEST(RunScreens, TheEndScreensButtonLoadsLevelOneAnew)
{
    struct Case {
        std::string_view event;
        const char* screen;
    };
    for (const Case& c : {Case{EventNames::OnLose, "LosePanel"}, Case{EventNames::Win, "WinPanel"}}) {
        ScreensFixture f;
        std::vector<std::string> loaded;
        f.world.SetSceneLoader([&loaded](Scene&, const std::string& name) {
            loaded.push_back(name);
            return true;
        });
        Raise(c.event);
        GameObject* end = f.Find(c.screen);
        ASSERT_NE(end, nullptr) << c.screen;
        f.Tick();
        EXPECT_EQ(Time::TimeScale(), 0.0f) << c.screen;

        const Transform* button = end->transform().Find("Node/Card/Restart");
        ASSERT_NE(button, nullptr) << c.screen;
        EXPECT_EQ(ShownAt(&button->gameObject(), "Label"), "重新开始");
        EXPECT_EQ(f.ui->Raycast(ScreenRectOf(button->gameObject()).Center()), &button->gameObject());
        const Ref<GameObject> endRef(end);
        const Vector2 at = ScreenRectOf(button->gameObject()).Center();
        Input::InjectPointerDown(at.x, at.y);
        Input::InjectPointerUp(at.x, at.y);
        f.world.Tick(kFrame); // the click, then the load at the end of the frame
        EXPECT_EQ(loaded, (std::vector<std::string>{"Level1"})) << c.screen;
        EXPECT_EQ(Time::TimeScale(), 1.0f) << c.screen;
        EXPECT_FALSE(endRef) << "the old scene went with the load";
    }
}

// The win screen shows the weapon of each filled slot and removes the image of
// an empty one; without a player it leaves the images as they are.
TEST(RunScreens, TheWinScreenShowsThePlayersWeapons)
{
    ScreensFixture f;
    Raise(EventNames::Win);
    GameObject* lonely = f.Find("WinPanel");
    ASSERT_NE(lonely, nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(lonely->transform().Find("Node/Card/Slots/Slot" + std::to_string(i) + "/Icon"), nullptr);
    }

    GameObject* player = GameObject::Create("Player");
    f.level->CurrentPlayer = player->AddComponent<Character_Player>();
    PlayerWeapon* slots = player->AddComponent<PlayerWeapon>();
    const auto blaster = f.database.LoadShared<WeaponConfig>("weapons/blaster.json");
    const auto fan = f.database.LoadShared<WeaponConfig>("weapons/fan.json");
    ASSERT_TRUE(blaster && fan);
    slots->weapons[0] = std::make_shared<Weapon>(blaster);
    slots->weapons[2] = std::make_shared<Weapon>(fan);

    Raise(EventNames::Win);
    GameObject* win = f.Find("WinPanel", 1);
    ASSERT_NE(win, nullptr);
    const WinPanelController* controller = win->GetComponent<WinPanelController>();
    ASSERT_EQ(controller->Weapons.size(), 3u);
    const Ref<GameObject> middle = controller->Weapons[1];
    EXPECT_EQ(controller->Weapons[0]->GetComponent<Image>()->GetSprite(), blaster->WeaponSprite);
    EXPECT_EQ(controller->Weapons[2]->GetComponent<Image>()->GetSprite(), fan->WeaponSprite);
    f.Tick();
    EXPECT_FALSE(middle) << "the empty slot's image is removed";
    EXPECT_NE(win->transform().Find("Node/Card/Slots/Slot1"), nullptr) << "its frame stays";
}

// An elite opens "UI/ElitePanel" when it starts; the bar follows its health
// and goes in the frame after the elite's object is gone.
TEST(RunScreens, TheEliteBarFollowsItsEnemyAndGoesWithIt)
{
    engine::testing::TempDataDir dataDir;
    Paths::SetAssetsDir(kAssets); // the shipped balance tables
    ScreensFixture f;
    f.level->CurrentWaveIndex = 1;
    GameObject* elite = GameObject::Create("Knight");
    Character* character = elite->AddComponent<Character>();
    character->ID = 6;
    character->Team = Character::CharacterTeam::Enemy;
    EnemyHealth* health = elite->AddComponent<EnemyHealth>();
    health->IsElite = true;
    f.Tick();

    GameObject* bar = f.Find("ElitePanel");
    ASSERT_NE(bar, nullptr);
    const EliteHpController* controller = bar->GetComponent<EliteHpController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->_enemy.Get(), elite);
    EXPECT_EQ(ShownAt(bar, "Node/Name"), "");
    const Transform* fill = bar->transform().Find("Node/Bar/Fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->LocalScale().x, 1.0f) << "the template's fill until the first change";

    ASSERT_EQ(health->MaxHealth, 400);
    health->health(300);
    EXPECT_FLOAT_EQ(fill->LocalScale().x, 0.75f);
    health->health(-20);
    EXPECT_FLOAT_EQ(fill->LocalScale().x, 0.0f);

    const Ref<GameObject> barRef(bar);
    Destroy(elite);
    f.Tick(); // the elite goes at the end of this frame
    EXPECT_TRUE(barRef);
    f.Tick();
    EXPECT_FALSE(barRef);
}

// A random-selection screen with an enter button, made in code.
TemplateRef SelectionTemplate(ScreensFixture& f, const TemplateRef& propertyPanel)
{
    GameObject* root = GameObject::CreatePrototype("SelectRandPanel");
    f.holder.prototypes.push_back(root);
    root->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
    UIPanel* panel = root->AddComponent<UIPanel>();
    GameObject* node = GameObject::Create("Node", &root->transform());
    node->SetActive(false);
    panel->PanelNode = &node->transform();
    GameObject* enter = GameObject::Create("Enter", &node->transform());
    enter->AddComponent<RectTransform>()->SetSizeDelta({200, 80});
    enter->AddComponent<Image>();
    Button* button = enter->AddComponent<Button>();
    SelectRandPanelController* controller = root->AddComponent<SelectRandPanelController>();
    controller->PauseGame = false;
    controller->EnterRandPanelBtn = button;
    controller->WeaponPropertyRandPanel = propertyPanel;
    return TemplateRef("templates/SelectRandPanel.json", root);
}

// The selection screen stops the clock whatever its PauseGame says, opens the
// property panel above itself and stays; closing it (or losing it unclosed)
// lets the clock run again.
TEST(RunScreens, TheRandomSelectionScreenPausesAndOpensThePropertyPanel)
{
    ScreensFixture f;
    const TemplateRef selection = SelectionTemplate(f, f.PlainPanel("PropertyPanel"));
    GameObject* opened = selection->GetComponent<UIPanel>()->CreatePanel();
    ASSERT_NE(opened, nullptr);
    f.Tick();
    EXPECT_EQ(Time::TimeScale(), 0.0f);

    f.Tap(opened->transform().Find("Node/Enter")->gameObject());
    EXPECT_EQ(f.Screens(), (std::vector<std::string>{"SelectRandPanel", "PropertyPanel"}));
    opened->GetComponent<UIPanel>()->ClosePanel();
    f.Tick();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(f.Screens(), (std::vector<std::string>{"PropertyPanel"}));

    GameObject* again = selection->GetComponent<UIPanel>()->CreatePanel();
    f.Tick();
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Destroy(again);
    f.Tick();
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "a selection screen that vanished unclosed holds no pause";
}

TEST(RunScreens, TheLoginOpenerOpensItsPanelOnItsFirstFrame)
{
    ScreensFixture f;
    GameObject* opener = GameObject::Create("Opener");
    opener->AddComponent<LoginOpen>()->LoginPanel = f.PlainPanel("LoginPanel");
    EXPECT_TRUE(f.Screens().empty());
    f.Tick();
    EXPECT_EQ(f.Screens(), (std::vector<std::string>{"LoginPanel"}));
}

} // namespace
} // namespace game::screentest
