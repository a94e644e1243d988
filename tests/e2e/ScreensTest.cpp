// A whole run through the screens, headless, drawn offscreen on a 540 x 960
// picture and driven by pointer presses where the player would press: the
// start button starts the level, the HUD's wave label reads "第1波" and then
// "第2波" in the place its panel gives it, a drag on the joystick moves the
// player the way it points with the stick drawn under the finger, the lose
// screen comes up (drawn where its template puts it) when the player's health
// runs out, and its button loads "Level1" anew, back to the start screen.
//
// "Level1" is put together here from the game's own templates (the scene's UI
// object, every screen, the buttons, the player) around a level of three empty
// waves. Frames are 1/60 s, as the headless game runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Paths.h"
#include "engine/platform/StandardSystems.h"
#include "engine/storage/PrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/Characters/Character.h"
#include "game/Characters/PlayerHp.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Save/SharedData.h"
#include "game/Utils/EventNames.h"
#include "game/Weapon/Weapon.h"
#include "game/UI/JoyPanel.h"
#include "game/EnemySpawn/LevelWaves.h"
#include "game/EnemySpawn/Wave.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/LevelController.h"
#include "game/Managers/LevelManager.h"
#include "game/UI/UIController.h"
#include "game/UI/UIElementController.h"
#include "game/UI/UIManager.h"
#include "game/UI/UIPanel.h"
#include "game/Utils/EventManager.h"
#include "tests/engine/render/PixelProbe.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/game/Screens/ScreenProbe.h"

namespace game {
namespace {

using engine::test::Near;
using engine::test::PixelAtScreen;
using engine::test::Rgba;
using engine::test::ToRgba;
using game::screentest::ScreenRectOf;

constexpr float kFrame = 1.0f / 60.0f;
const std::filesystem::path kAssets = std::filesystem::path(GAME_SOURCE_DIR) / "assets";

using PixelSet = std::set<std::pair<int, int>>;

class ScreensEndToEnd : public ::testing::Test {
protected:
    ScreensEndToEnd()
    {
        Paths::SetAssetsDir(kAssets); // the shipped balance tables; the writable copies go to the temp folder
        // A later launch: the consent was given before (the consent screen has its own test).
        engine::PrefStore::SetInt("PrivicyPermitted", 1);
        database.MakeCurrent();
        Random::InitState(11u);
        Input::Reset();
        Time::SetTimeScale(1.0f);
        render = &AddStandardSystems(world, CreateOffscreenBackend(540, 960));
        render->SetDrawEveryFrame(false); // drawn only where a picture is checked
        MakeWaves(3);
        world.SetSceneLoader([this](Scene&, const std::string& name) {
            if (name != "Level1") return false;
            BuildLevel1();
            ++loads;
            return true;
        });
    }
    ~ScreensEndToEnd() override
    {
        Input::Reset();
        Time::SetTimeScale(1.0f);
    }

    // What the scene file would hold: camera, event manager, game manager, the
    // UI object with its screen flow, the level with its registry and flow.
    void BuildLevel1()
    {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<Camera>();
        GameObject::Create("Events")->AddComponent<EventManager>();
        GameObject::Create("Game")->AddComponent<GameManager>();

        const GameObject* root = database.LoadTemplate("templates/ui/UIRoot.json");
        ASSERT_NE(root, nullptr);
        GameObject* ui = Instantiate(*root);
        ASSERT_NE(ui->GetComponent<UIController>(), nullptr) << "the UI object carries the screen flow";
        AddLevel();
    }

    // The level object: registry (player template, waves, camera box and bounds) and flow.
    void AddLevel()
    {
        GameObject* levelObject = GameObject::Create("Level");
        LevelManager* level = levelObject->AddComponent<LevelManager>();
        level->PlayerPrefab = Template("templates/player/Character_Player.json");
        level->CurrentLvWave = AssetRef<LevelWaves>(std::shared_ptr<const LevelWaves>(levelWaves));
        const float xs[] = {-12, 0, 0, 12};
        const float ys[] = {0, 20, -20, 0};
        for (int i = 0; i < 4; ++i) {
            GameObject* mark = GameObject::Create("Boundary" + std::to_string(i));
            mark->transform().SetPosition({xs[i], ys[i], 0});
            level->LevelBoundary.emplace_back(mark);
        }
        level->CameraCollider = GameObject::Create("CameraBox")->AddComponent<BoxCollider>();
        level->CameraCollider->SetIsTrigger(true); // the camera's box, not a wall
        level->CameraCollider->SetEnabled(false);
        levelObject->AddComponent<LevelController>();
    }

    TemplateRef Template(const std::string& path)
    {
        const GameObject* prototype = database.LoadTemplate(path);
        EXPECT_NE(prototype, nullptr) << path;
        return TemplateRef(path, prototype);
    }

    void MakeWaves(int count)
    {
        levelWaves = std::make_shared<LevelWaves>();
        levelWaves->name = "ScreensLevel";
        for (int i = 0; i < count; ++i) {
            auto wave = std::make_shared<Wave>();
            wave->name = "Wave" + std::to_string(i + 1);
            levelWaves->waves.emplace_back(std::shared_ptr<const Wave>(wave));
            keptWaves.push_back(wave); // the list only refers to them
        }
    }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }
    bool RunUntil(const std::function<bool()>& done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            Tick();
            if (done()) return true;
        }
        return false;
    }

    // The topmost open screen of that name on the UI canvas.
    GameObject* Screen(const std::string& name) const
    {
        const UIManager* ui = UIManager::Instance();
        if (ui == nullptr || !ui->_canvas) return nullptr;
        const Transform& canvas = ui->_canvas->transform();
        for (int i = canvas.ChildCount() - 1; i >= 0; --i) {
            GameObject& child = canvas.GetChild(i)->gameObject();
            const UIPanel* panel = child.GetComponent<UIPanel>();
            if (child.name == name && panel != nullptr && !panel->IsClosed()) return &child;
        }
        return nullptr;
    }
    GameObject* Part(const std::string& screen, const std::string& path) const
    {
        GameObject* root = Screen(screen);
        const Transform* t = root != nullptr ? root->transform().Find(path) : nullptr;
        return t != nullptr ? &t->gameObject() : nullptr;
    }

    // A press and release in the middle of `element` as the screen shows it.
    void Press(const GameObject& element)
    {
        const Vector2 at = ScreenRectOf(element).Center();
        Input::InjectPointerDown(at.x, at.y);
        Input::InjectPointerUp(at.x, at.y);
    }

    std::string WaveLabel() const
    {
        const GameObject* wave = Part("MainScenePanel", "Node/Top/Wave");
        return wave != nullptr ? wave->GetComponent<Text>()->ShownText() : "(no HUD)";
    }

    // Draws a picture and returns the near-white pixels (the label's white
    // glyphs) of the band `band` (screen pixels), checking every one of them
    // lies inside `inside`.
    PixelSet WhitePixels(const UIRect& band, const UIRect& inside)
    {
        render->DrawFrame();
        PixelSet lit;
        for (int y = static_cast<int>(band.y); y < static_cast<int>(band.y + band.height); ++y) {
            for (int x = static_cast<int>(band.x); x < static_cast<int>(band.x + band.width); ++x) {
                const Rgba p = PixelAtScreen(render->Backend(), x, y);
                if (p.r < 200 || p.g < 200 || p.b < 200) continue;
                EXPECT_TRUE(inside.Contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}))
                    << "a white pixel at (" << x << ", " << y << ") outside the wave label";
                lit.emplace(x, y);
            }
        }
        return lit;
    }

    // Loads "Level1", lets the game start and presses the start button.
    void StartLevel()
    {
        ASSERT_TRUE(world.LoadSceneNow("Level1"));
        Tick(); // the game manager's first frame: "GameStart"
        GameObject* start = Part("StartPanel", "Node/Start");
        ASSERT_NE(start, nullptr);
        Press(*start);
        Tick();
        ASSERT_TRUE(LevelManager::Instance()->PlayerExist());
    }

    // One pixel of the last picture drawn (screen pixels from the bottom-left).
    Rgba Pixel(int x, int y) const { return PixelAtScreen(render->Backend(), x, y); }

    engine::testing::TempDataDir dataDir;
    std::shared_ptr<LevelWaves> levelWaves;
    std::vector<std::shared_ptr<Wave>> keptWaves;
    AssetDatabase database{kAssets};
    World world;
    RenderSystem* render = nullptr;
    int loads = 0;
};

TEST_F(ScreensEndToEnd, StartPlayLoseAndRestartThroughTheScreens)
{
    LogCapture log;
    ASSERT_TRUE(world.LoadSceneNow("Level1"));
    Tick(); // the game manager's first frame: "GameStart"
    ASSERT_NE(Screen("StartPanel"), nullptr);
    ASSERT_NE(Screen("StoreLoginPanel"), nullptr) << "above the start screen";
    EXPECT_EQ(LevelManager::Instance()->CurrentPlayer.Get(), nullptr);

    // The start button and the store's login button look pressable (their enabled
    // colour): both read on the picture beside their labels, where the templates put
    // them (the start button 320 x 110 at 200 below the centre, the login button
    // 160 x 72 at the top bar's right).
    render->DrawFrame();
    EXPECT_TRUE(Near(Pixel(120, 300), ToRgba(Color(1, 0.78f, 0.2f, 1)), 3)) << "start button face";
    EXPECT_TRUE(Near(Pixel(362, 905), ToRgba(Color(1, 0.78f, 0.2f, 1)), 3)) << "login button face";

    // The start button, pressed where it shows: held down it looks pressed.
    GameObject* start = Part("StartPanel", "Node/Start");
    ASSERT_NE(start, nullptr);
    const Vector2 startAt = ScreenRectOf(*start).Center();
    Input::InjectPointerDown(startAt.x, startAt.y);
    Tick();
    render->DrawFrame();
    EXPECT_TRUE(Near(Pixel(120, 300), ToRgba(Color(0.72f, 0.78f * 0.72f, 0.2f * 0.72f, 1)), 3))
        << "pressed look";
    EXPECT_NE(Screen("StartPanel"), nullptr) << "a press is not yet a click";
    Input::InjectPointerUp(startAt.x, startAt.y);
    Tick();
    EXPECT_EQ(Screen("StartPanel"), nullptr) << "closed by its button";
    ASSERT_NE(Screen("MainScenePanel"), nullptr);
    EXPECT_NE(Screen("JoyPanel"), nullptr);
    ASSERT_TRUE(LevelManager::Instance()->PlayerExist()) << "the level started";

    // The wave label, where the HUD's top bar puts it.
    ASSERT_TRUE(RunUntil([this] { return WaveLabel() == "第1波"; }, 20)) << WaveLabel();
    const GameObject* label = Part("MainScenePanel", "Node/Top/Wave");
    const GameObject* bar = Part("MainScenePanel", "Node/Top");
    ASSERT_NE(label, nullptr);
    const UIRect labelRect = ScreenRectOf(*label);
    const UIRect barRect = ScreenRectOf(*bar);
    EXPECT_NEAR(labelRect.Center().x, 270.0f, 0.5f);
    EXPECT_GE(labelRect.y, barRect.y);
    EXPECT_LE(labelRect.y + labelRect.height, barRect.y + barRect.height);
    EXPECT_NEAR(barRect.y + barRect.height, 960.0f, 0.5f) << "the bar hangs from the top of the screen";
    const PixelSet first = WhitePixels(barRect, labelRect);
    EXPECT_GT(first.size(), 200u) << "three glyphs at 46 px";

    ASSERT_TRUE(RunUntil([this] { return WaveLabel() == "第2波"; }, 200)) << WaveLabel();
    const PixelSet second = WhitePixels(barRect, labelRect);
    EXPECT_GT(second.size(), 200u);
    std::size_t changed = 0;
    for (const auto& p : first) changed += second.count(p) == 0 ? 1 : 0;
    for (const auto& p : second) changed += first.count(p) == 0 ? 1 : 0;
    EXPECT_GT(changed, 40u) << "the number in the middle was redrawn";

    // The player's health runs out: the lose screen comes up over everything.
    PlayerHp* hp = LevelManager::Instance()->CurrentPlayer->GetComponent<PlayerHp>();
    ASSERT_NE(hp, nullptr);
    hp->OnReceiveDmgValue(hp->CurrentHealth + 5);
    ASSERT_NE(Screen("LosePanel"), nullptr);
    Tick();
    // Drawn where its template puts it: a card of 460 x 440 raised 40 above the
    // centre (screen x 40..500, y 300..740) with a red edge along its top, over a
    // dimmed field.
    render->DrawFrame();
    const Rgba card = ToRgba(Color(0.09f, 0.11f, 0.18f, 1));
    EXPECT_TRUE(Near(Pixel(60, 320), card, 3)) << "card, bottom-left";
    EXPECT_TRUE(Near(Pixel(480, 720), card, 3)) << "card, top-right";
    EXPECT_TRUE(Near(Pixel(270, 736), ToRgba(Color(1, 0.36f, 0.32f, 1)), 3)) << "the card's red edge";
    EXPECT_FALSE(Near(Pixel(30, 320), card, 3)) << "left of the card";
    EXPECT_FALSE(Near(Pixel(270, 750), ToRgba(Color(1, 0.36f, 0.32f, 1)), 3)) << "above the edge";
    const Rgba dim = Pixel(20, 100);
    EXPECT_LT(dim.r + dim.g + dim.b, 3 * 60) << "the field is dimmed";
    EXPECT_FALSE(LevelManager::Instance()->PlayerExist());
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the lose screen holds the game";
    GameObject* restart = Part("LosePanel", "Node/Card/Restart");
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(UISystem::Current()->Raycast(ScreenRectOf(*restart).Center()), restart) << "on top, pressable";

    const Ref<GameObject> oldHud(Screen("MainScenePanel"));
    Press(*restart);
    Tick(); // the press, then "Level1" is loaded at the end of the frame
    EXPECT_EQ(loads, 2);
    EXPECT_FALSE(oldHud) << "the old scene's screens went with it";
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    Tick();
    ASSERT_NE(Screen("StartPanel"), nullptr) << "the new scene starts at the start screen";
    EXPECT_NE(Screen("StoreLoginPanel"), nullptr);
    EXPECT_EQ(Screen("MainScenePanel"), nullptr);
    EXPECT_EQ(Screen("LosePanel"), nullptr);
    EXPECT_EQ(LevelManager::Instance()->CurrentWaveIndex, 0);

    // And the new run plays: the start button starts its level from wave 1.
    Press(*Part("StartPanel", "Node/Start"));
    Tick();
    ASSERT_TRUE(RunUntil([this] { return WaveLabel() == "第1波"; }, 20)) << WaveLabel();
    EXPECT_TRUE(LevelManager::Instance()->PlayerExist());

    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
}

// A finger on the joystick's area shows the base where it went down; sliding it
// moves the knob and the player the way it points, at the player's full speed;
// lifting it hides the stick and stops the player.
TEST_F(ScreensEndToEnd, AJoystickDragMovesThePlayerTheWayItPoints)
{
    LogCapture log;
    StartLevel();
    GameObject* joyObject = Screen("JoyPanel");
    ASSERT_NE(joyObject, nullptr);
    const JoyPanel* joy = joyObject->GetComponent<JoyPanel>();
    ASSERT_NE(joy, nullptr);
    GameObject* base = joy->moveJoyObj.Get();
    GameObject* knob = joy->moveJoyCenter.Get();
    ASSERT_NE(base, nullptr);
    ASSERT_NE(knob, nullptr);
    // The level waits at its first wave, so no end screen comes over the stick.
    LevelController* flow = FindObjectOfType<LevelController>();
    ASSERT_NE(flow, nullptr);
    flow->SpawnEnemy = false;
    Tick(30); // the player settles where the level put it

    struct Case {
        const char* what;
        Vector2 down;  // where the finger goes down (screen pixels)
        Vector2 slide; // how far it then slides
        bool flick;    // the slide comes in the same frame as the press
    };
    const Case cases[] = {
        {"right", {270, 700}, {60, 0}, false},
        {"left", {150, 640}, {-45, 0}, false},
        {"up", {400, 600}, {0, 80}, false},
        {"down and left", {270, 700}, {-50, -50}, false},
        {"past the rim", {270, 760}, {0, -300}, false},
        {"a quick flick right and up", {200, 620}, {40, 30}, true},
    };
    for (const Case& c : cases) {
        Transform& player = LevelManager::Instance()->CurrentPlayer->transform();
        render->DrawFrame();
        const Rgba before = Pixel(static_cast<int>(c.down.x), static_cast<int>(c.down.y));

        Input::InjectPointerDown(c.down.x, c.down.y);
        if (c.flick) Input::InjectPointerMove(c.down.x + c.slide.x, c.down.y + c.slide.y);
        Tick();
        ASSERT_TRUE(base->ActiveSelf()) << c.what;
        const UIRect baseRect = ScreenRectOf(*base);
        EXPECT_NEAR(baseRect.Center().x, c.down.x, 0.5f) << c.what << ": the base sits under the finger";
        EXPECT_NEAR(baseRect.Center().y, c.down.y, 0.5f) << c.what;
        render->DrawFrame();
        const Rgba under = Pixel(static_cast<int>(c.down.x), static_cast<int>(c.down.y));
        EXPECT_GT(under.r + under.g + under.b, before.r + before.g + before.b + 60)
            << c.what << ": the stick's light discs are drawn under the finger";

        if (!c.flick) Input::InjectPointerMove(c.down.x + c.slide.x, c.down.y + c.slide.y);
        Tick();
        const Vector3 from = player.Position();
        Tick(30);
        const Vector2 moved = (player.Position() - from).XY();
        const Vector2 way = c.slide.Normalized();
        EXPECT_GT(Vector2::Dot(moved.Normalized(), way), 0.99f)
            << c.what << ": moved (" << moved.x << ", " << moved.y << ")";
        EXPECT_NEAR(moved.Magnitude(), 5.0f * 30.0f * kFrame, 0.3f) << c.what << ": the full speed of 5";

        // The knob follows the finger, held within the stick's reach of 100.
        const float reach = std::min(c.slide.Magnitude(), joy->MaxDragRange);
        const Vector2 knobAt = ScreenRectOf(*knob).Center();
        EXPECT_NEAR(knobAt.x, c.down.x + way.x * reach, 0.5f) << c.what;
        EXPECT_NEAR(knobAt.y, c.down.y + way.y * reach, 0.5f) << c.what;
        render->DrawFrame();
        const Rgba onKnob = Pixel(static_cast<int>(knobAt.x), static_cast<int>(knobAt.y));
        EXPECT_GT(onKnob.r + onKnob.g + onKnob.b, 3 * 110) << c.what << ": the knob is drawn where it went";

        Input::InjectPointerUp(c.down.x + c.slide.x, c.down.y + c.slide.y);
        Tick(3);
        EXPECT_FALSE(base->ActiveSelf()) << c.what << ": the stick hides when the finger lifts";
        const Vector3 stopped = player.Position();
        Tick(10);
        EXPECT_EQ(player.Position(), stopped) << c.what << ": the player stops";
        render->DrawFrame();
        const Rgba after = Pixel(static_cast<int>(c.down.x), static_cast<int>(c.down.y));
        EXPECT_LT(after.r + after.g + after.b, under.r + under.g + under.b - 60) << c.what;
    }

    // A tap, or a slide that stays inside the dead zone of one pixel, moves nobody.
    Transform& player = LevelManager::Instance()->CurrentPlayer->transform();
    const Vector3 still = player.Position();
    Input::InjectPointerDown(270, 700);
    Tick();
    Input::InjectPointerMove(270.5f, 700.5f);
    Tick(20);
    Input::InjectPointerUp(270.5f, 700.5f);
    Tick(5);
    EXPECT_EQ(player.Position(), still);

    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
}

} // namespace
} // namespace game

namespace game {
namespace {

// A first launch on a fresh data folder: the consent screen comes before the
// start screen, with its continue button greyed out; pressing it does nothing
// until the box is ticked, then it shows its colour, and pressing it stores the
// consent and brings the start screen. The next launch goes straight to it.
TEST_F(ScreensEndToEnd, AFirstLaunchAcceptsTheConsentScreenThenStarts)
{
    LogCapture log;
    ASSERT_TRUE(engine::PrefStore::DeleteKey("PrivicyPermitted"));
    ASSERT_TRUE(world.LoadSceneNow("Level1"));
    Tick();
    ASSERT_NE(Screen("PrivicyPanel"), nullptr);
    EXPECT_EQ(Screen("StartPanel"), nullptr) << "the consent comes first";

    GameObject* toggle = Part("PrivicyPanel", "Node/Card/Consent");
    GameObject* button = Part("PrivicyPanel", "Node/Card/Continue");
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(button, nullptr);
    const UIRect face = ScreenRectOf(*button);
    const int faceX = static_cast<int>(face.x) + 12;
    const int faceY = static_cast<int>(face.y + face.height) - 12;
    const Rgba enabled = ToRgba(Color(1, 0.78f, 0.2f, 1));
    render->DrawFrame();
    EXPECT_FALSE(Near(Pixel(faceX, faceY), enabled, 10)) << "greyed out";
    const Rgba check = ToRgba(Color(0.2f, 0.65f, 0.35f, 1));
    const Vector2 box = ScreenRectOf(*Part("PrivicyPanel", "Node/Card/Consent/Box")).Center();
    EXPECT_FALSE(Near(Pixel(static_cast<int>(box.x), static_cast<int>(box.y)), check, 3)) << "the box is empty";

    Press(*button);
    Tick();
    EXPECT_NE(Screen("PrivicyPanel"), nullptr) << "no consent, no way on";

    Press(*toggle);
    Tick();
    render->DrawFrame();
    EXPECT_TRUE(Near(Pixel(static_cast<int>(box.x), static_cast<int>(box.y)), check, 3)) << "ticked";
    EXPECT_TRUE(Near(Pixel(faceX, faceY), enabled, 3)) << "the button shows its colour";

    Press(*button);
    Tick();
    EXPECT_EQ(Screen("PrivicyPanel"), nullptr);
    EXPECT_EQ(engine::PrefStore::GetInt("PrivicyPermitted", 0), 1);
    ASSERT_NE(Screen("StartPanel"), nullptr);
    EXPECT_NE(Screen("StoreLoginPanel"), nullptr);

    // The next launch: the start screen at once, once.
    ASSERT_TRUE(world.LoadSceneNow("Level1"));
    Tick();
    EXPECT_EQ(Screen("PrivicyPanel"), nullptr);
    ASSERT_NE(Screen("StartPanel"), nullptr);
    int starts = 0;
    const Transform& canvas = UIManager::Instance()->_canvas->transform();
    for (int i = 0; i < canvas.ChildCount(); ++i) starts += canvas.GetChild(i)->gameObject().name == "StartPanel";
    EXPECT_EQ(starts, 1);

    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
}

} // namespace
} // namespace game

namespace game {
namespace {

// An upgrade bought on a card, pressed where the screen shows it: the HUD's gold
// and the card's price change, and the card's first level star lights up.
TEST_F(ScreensEndToEnd, BuyingAnUpgradeOnACardShowsTheLevelAndTheGold)
{
    LogCapture log;
    StartLevel();
    FindObjectOfType<LevelController>()->SpawnEnemy = false;
    SharedData::Gold = 100;
    EventManager::TriggerEvent(EventNames::PickWeapon);
    Tick();
    GameObject* upgrade = Part("UpgradePanel", "Node/Slot0/Card/Upgrade");
    GameObject* star = Part("UpgradePanel", "Node/Slot0/Card/Stars/S0");
    GameObject* gold = Part("MainScenePanel", "Node/Top/Gold");
    ASSERT_NE(upgrade, nullptr);
    ASSERT_NE(star, nullptr);
    ASSERT_NE(gold, nullptr);
    const auto shown = [](const GameObject* at) { return at->GetComponentInChildren<Text>()->ShownText(); };
    EXPECT_EQ(shown(upgrade), "升级(40金币)");
    EXPECT_EQ(shown(gold), "100");
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "the upgrade screen holds the game";
    const Vector2 starAt = ScreenRectOf(*star).Center();
    const Rgba lit = ToRgba(Color(1, 0.72f, 0.1f, 1));
    render->DrawFrame();
    EXPECT_FALSE(Near(Pixel(static_cast<int>(starAt.x), static_cast<int>(starAt.y)), lit, 6)) << "level 0: no star";

    Press(*upgrade);
    Tick();
    const std::shared_ptr<Weapon> weapon =
        LevelManager::Instance()->CurrentPlayer->GetComponent<PlayerWeapon>()->weapons[0];
    EXPECT_EQ(weapon->Lv.Value(), 1);
    EXPECT_EQ(SharedData::Gold.Value(), 60);
    EXPECT_EQ(shown(gold), "60");
    EXPECT_EQ(shown(upgrade), "升级(70金币)");
    render->DrawFrame();
    EXPECT_TRUE(Near(Pixel(static_cast<int>(starAt.x), static_cast<int>(starAt.y)), lit, 6)) << "one star lit";

    Press(*Part("UpgradePanel", "Node/Close"));
    Tick();
    EXPECT_EQ(Screen("UpgradePanel"), nullptr);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    SharedData::Gold = 0;
    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
}

} // namespace
} // namespace game
