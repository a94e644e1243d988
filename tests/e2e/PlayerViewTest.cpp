// The game's own "Level1" scene as a player sees it, headless, drawn offscreen on a
// 540 x 960 picture: the player camera is confined by the level's camera box, which the
// level start sizes to the visible width, so a fighter driven to the arena's edges stops
// the view at the box's bounds. Frames are 1/60 s, as the headless game runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/Audio.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Paths.h"
#include "engine/platform/StandardSystems.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/storage/PrefStore.h"
#include "engine/time/Time.h"
#include "game/Characters/Character.h"
#include "game/Managers/LevelController.h"
#include "game/Managers/LevelManager.h"
#include "game/Shooters/SimpleShooter.h"
#include "game/Shooters/SubShooters/SubShooterData.h"
#include "game/Weapon/WeaponConfig.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/FontAsset.h"
#include "game/UI/JoyPanel.h"
#include "game/UI/UIManager.h"
#include "game/UI/UIPanel.h"
#include "tests/game/Screens/ScreenProbe.h"
#include "game/Shooters/IShooterOwner.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/ShooterConfigBase.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"
#include "tests/engine/audio/RecordingAudioBackend.h"
#include "tests/engine/render/PixelProbe.h"
#include "tests/engine/storage/TempDataDir.h"

namespace game {
namespace {

using engine::test::Near;
using engine::test::PixelAtScreen;
using engine::test::Rgba;
using engine::test::ToRgba;

constexpr float kFrame = 1.0f / 60.0f;
const std::filesystem::path kAssets = std::filesystem::path(GAME_SOURCE_DIR) / "assets";

class PlayerView : public ::testing::Test {
protected:
    PlayerView() : database(kAssets)
    {
        Paths::SetAssetsDir(kAssets); // the shipped balance tables; the writable copies go to the temp folder
        // A later launch: the consent was given before.
        engine::PrefStore::SetInt("PrivicyPermitted", 1);
        database.MakeCurrent();
        Random::InitState(5u);
        Input::Reset();
        Time::SetTimeScale(1.0f);
        render = &AddStandardSystems(world, CreateOffscreenBackend(540, 960));
        render->SetDrawEveryFrame(false); // drawn only where a picture is checked
        InstallSceneLoader(world, &database);
    }
    ~PlayerView() override
    {
        Input::Reset();
        Time::SetTimeScale(1.0f);
    }

    // The scene as the game loads it, the level started by pressing the start button,
    // with no enemies sent so that nothing but the player moves.
    void StartLevel()
    {
        ASSERT_TRUE(world.LoadSceneNow("Level1")) << (database.HasErrors() ? database.Errors()[0].what() : "");
        Tick(3);
        GameObject* const start = OpenScreen("StartPanel");
        ASSERT_NE(start, nullptr);
        const Transform* const button = start->transform().Find("Node/Start");
        ASSERT_NE(button, nullptr);
        const Vector2 at = screentest::ScreenRectOf(button->gameObject()).Center();
        Input::InjectPointerDown(at.x, at.y);
        Input::InjectPointerUp(at.x, at.y);
        Tick();
        LevelController* const flow = FindObjectOfType<LevelController>();
        ASSERT_NE(flow, nullptr);
        flow->SpawnEnemy = false;
        Tick(30); // the player settles where the level put it
        level = LevelManager::Instance();
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->PlayerExist());
        camera = Camera::Main();
        ASSERT_NE(camera, nullptr);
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
    // The open screen of that name on the UI canvas.
    static GameObject* OpenScreen(const std::string& name)
    {
        for (UIPanel* panel : FindObjectsOfType<UIPanel>())
            if (panel->gameObject().name == name && !panel->IsClosed()) return &panel->gameObject();
        return nullptr;
    }

    // Holds the finger on the joystick and slides it `slide` pixels (screen pixels, y up)
    // until the fighter stands still against a wall, then lifts it.
    void PushAgainstTheWall(Vector2 slide)
    {
        const Vector2 down{270, 300};
        Input::InjectPointerDown(down.x, down.y);
        Tick();
        Input::InjectPointerMove(down.x + slide.x, down.y + slide.y);
        Transform& player = level->CurrentPlayer->transform();
        Vector3 last = player.Position();
        int still = 0;
        for (int frame = 0; frame < 60 * 12 && still < 20; ++frame) {
            Tick();
            still = (player.Position() - last).Magnitude() < 1e-4f ? still + 1 : 0;
            last = player.Position();
        }
        EXPECT_GE(still, 20) << "the fighter comes to rest against the wall";
    }
    void LiftFinger()
    {
        Input::InjectPointerUp(270, 300);
        Tick(3);
    }

    engine::testing::TempDataDir dataDir;
    AssetDatabase database;
    World world;
    RenderSystem* render = nullptr;
    LevelManager* level = nullptr;
    Camera* camera = nullptr;
};

TEST_F(PlayerView, TheCameraBoxSizedAtLevelStartStopsTheViewWhereTheFighterMeetsTheArenasEdge)
{
    LogCapture log;
    StartLevel();
    const BoxCollider* const box = level->CameraCollider.Get();
    ASSERT_NE(box, nullptr);
    // The view is 10.8 units wide (9.6 x 540 / 960 each side of 5.4); the right wall at 12.5
    // and a margin of 1: 2 x (1 + 12.5 - 5.4).
    EXPECT_NEAR(box->Size().x, 16.2f, 1e-3f);
    const Aabb bounds = box->Bounds();

    PushAgainstTheWall({90, 0});
    const Vector3 right = level->CurrentPlayer->transform().Position();
    EXPECT_GT(right.x, 11.0f) << "the fighter reaches the right wall";
    EXPECT_NEAR(camera->transform().Position().x, bounds.max.x, 1e-3f) << "the view stops at the box's right bound";
    EXPECT_NEAR(bounds.max.x, 8.1f, 1e-3f);
    EXPECT_LT(right.x, camera->transform().Position().x + 5.4f) << "and the fighter is still in view";

    PushAgainstTheWall({0, 90});
    const Vector3 top = level->CurrentPlayer->transform().Position();
    EXPECT_GT(top.y, 19.0f) << "the fighter reaches the top wall";
    EXPECT_NEAR(camera->transform().Position().y, bounds.max.y, 1e-3f) << "the view stops at the box's top bound";

    PushAgainstTheWall({-90, -90});
    LiftFinger();
    EXPECT_NEAR(camera->transform().Position().x, bounds.min.x, 1e-3f);
    EXPECT_NEAR(camera->transform().Position().y, bounds.min.y, 1e-3f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The faint second stick: the knob moves only in physics steps, so a press in a frame without
// one (about one frame in six at 60 frames a second, and every frame while a screen pauses the
// game) drew the new stick's knob where the last drag had left it, beside the base under the
// finger. From the frame of the press the knob sits on the base's centre.
TEST_F(PlayerView, APressDrawsTheKnobOnTheFingerInItsOwnFrameEvenWithoutAPhysicsStep)
{
    StartLevel();
    const JoyPanel* const joy = FindObjectOfType<JoyPanel>();
    ASSERT_NE(joy, nullptr);
    GameObject* const base = joy->moveJoyObj.Get();
    GameObject* const knob = joy->moveJoyCenter.Get();
    ASSERT_NE(base, nullptr);
    ASSERT_NE(knob, nullptr);

    Input::InjectPointerDown(200, 300); // a drag to the right, the knob pulled to the rim
    Tick();
    Input::InjectPointerMove(320, 300);
    Tick(10);
    ASSERT_GT(screentest::ScreenRectOf(*knob).Center().x, 290.0f);
    Input::InjectPointerUp(320, 300);
    Tick(3);

    Time::SetTimeScale(0.0f); // no physics step in the frames below, as under a pausing screen
    Input::InjectPointerDown(380, 420);
    Tick();
    ASSERT_TRUE(base->ActiveInHierarchy());
    const Vector2 baseAt = screentest::ScreenRectOf(*base).Center();
    const Vector2 knobAt = screentest::ScreenRectOf(*knob).Center();
    EXPECT_NEAR(baseAt.x, 380.0f, 0.5f);
    EXPECT_NEAR(baseAt.y, 420.0f, 0.5f);
    EXPECT_NEAR(knobAt.x, baseAt.x, 0.5f) << "the knob is drawn on the base, not where the last drag left it";
    EXPECT_NEAR(knobAt.y, baseAt.y, 0.5f);
    Input::InjectPointerUp(380, 420);
    Tick();
    Time::SetTimeScale(1.0f);
}

// The upgrade screen stops the game clock while it shows: enemies on the field stand where
// they were, frame after frame, and go on once its button is pressed.
TEST_F(PlayerView, TheUpgradeScreenStopsTheGameClockUntilItsButtonIsPressed)
{
    LogCapture log;
    StartLevel();
    FindObjectOfType<LevelController>()->SpawnEnemy = true;
    ASSERT_TRUE(RunUntil([this] { return level->CurrentEnemies.size() >= 3; }, 60 * 12)) << "the first wave comes";
    Tick(30);

    EventManager::TriggerEvent(EventNames::PickWeapon); // as picking up a weapon drop does
    Tick();
    GameObject* const screen = OpenScreen("UpgradePanel");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    std::vector<std::pair<Ref<Character>, Vector3>> before;
    for (const Ref<Character>& enemy : level->CurrentEnemies)
        if (enemy) before.emplace_back(enemy, enemy->transform().Position());
    ASSERT_GE(before.size(), 3u);
    const float clock = Time::TimeSinceStart();
    Tick(90);
    EXPECT_EQ(Time::TimeSinceStart(), clock) << "the game clock stands";
    for (const auto& [enemy, at] : before) {
        ASSERT_TRUE(enemy) << "nothing dies while the screen shows";
        EXPECT_EQ(enemy->transform().Position(), at);
    }

    const Transform* const close = screen->transform().Find("Node/Close");
    ASSERT_NE(close, nullptr);
    const Vector2 at = screentest::ScreenRectOf(close->gameObject()).Center();
    Input::InjectPointerDown(at.x, at.y);
    Input::InjectPointerUp(at.x, at.y);
    Tick(30);
    EXPECT_EQ(OpenScreen("UpgradePanel"), nullptr);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_GT(Time::TimeSinceStart(), clock);
    int moved = 0;
    for (const auto& [enemy, was] : before)
        if (enemy && (enemy->transform().Position() - was).Magnitude() > 0.1f) ++moved;
    EXPECT_GT(moved, 0) << "the enemies come on again";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The HUD never hides the fighter: pressed against the top wall it is drawn whole, below the
// top bar and the elite's health bar (206 of the 960 reference pixels from the top).
TEST_F(PlayerView, AFighterPressedAgainstTheTopWallIsDrawnBelowTheHud)
{
    StartLevel();
    PushAgainstTheWall({0, 90});
    LiftFinger();
    render->DrawFrame();
    const Rgba fighter = ToRgba(Color(0.35f, 0.9f, 0.55f));
    int inView = 0;
    int underHud = 0;
    for (int y = 0; y < 960; ++y) {     // rows from the bottom
        for (int x = 0; x < 540; ++x) {
            if (!Near(PixelAtScreen(render->Backend(), x, y), fighter, 6)) continue;
            (y >= 960 - 206 ? underHud : inView) += 1;
        }
    }
    EXPECT_GT(inView, 400) << "the fighter's disc (0.9 units across, about 45 pixels) is in view";
    EXPECT_EQ(underHud, 0);
    const Vector3 top = level->CurrentPlayer->transform().Position();
    const Vector3 onScreen = camera->WorldToScreenPoint(top + Vector3{0, 0.45f, 0});
    EXPECT_LT(onScreen.y, 960.0f - 206.0f) << "the fighter's top edge lies below the HUD";
}

// Damage numbers are drawn under the HUD and the screens; the player's own damage is red.
TEST_F(PlayerView, DamageNumbersLieUnderTheHudAndHitsTakenHaveTheirOwnColour)
{
    StartLevel();
    UIManager* const ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    // A number over a point that the top bar covers, right of the wave label.
    GameObject* const mark = GameObject::Create("Mark");
    const float barY = 960.0f - 40.0f;
    const Vector3 world = camera->ScreenToWorldPoint({400.0f, barY, -camera->transform().Position().z});
    mark->transform().SetPosition({world.x, world.y - ui->DmgTextOffset.y, 0.0f});
    render->DrawFrame();
    const Rgba bar = PixelAtScreen(render->Backend(), 400, static_cast<int>(barY));
    for (int i = 0; i < 6; ++i) ASSERT_NE(ui->CreateDamageUI(mark, 888.0f), nullptr);
    Tick();
    render->DrawFrame();
    int changed = 0;
    for (int x = 340; x < 460; ++x) // clear of the wave label
        for (int y = static_cast<int>(barY) - 12; y <= static_cast<int>(barY) + 12; ++y)
            if (!Near(PixelAtScreen(render->Backend(), x, y), bar, 3)) ++changed;
    EXPECT_EQ(changed, 0) << "the top bar covers the number";

    GameObject* const dealt = ui->CreateDamageUI(mark, 5.0f);
    GameObject* const taken = ui->CreateDamageUI(&level->CurrentPlayer->gameObject(), 5.0f);
    ASSERT_NE(dealt, nullptr);
    ASSERT_NE(taken, nullptr);
    const FontAsset* const dealtFont = dealt->GetComponent<Text>()->GetFont().Get();
    const FontAsset* const takenFont = taken->GetComponent<Text>()->GetFont().Get();
    ASSERT_NE(dealtFont, nullptr);
    ASSERT_NE(takenFont, nullptr);
    EXPECT_EQ(dealtFont, ui->NormalDmgFont.Get());
    EXPECT_EQ(takenFont, ui->HurtDmgFont.Get());
    const Color dealtColour = dealtFont->FaceColor;
    const Color takenColour = takenFont->FaceColor;
    EXPECT_GT(std::fabs(dealtColour.g - takenColour.g) + std::fabs(dealtColour.b - takenColour.b), 1.0f)
        << "white for dealt, red for taken";
}

// A wave as a player hears it: the sound system is asked for shots, hits and deaths, each at
// its own volume, and a burst sounds once a frame; a dead enemy leaves its burst of sparks.
TEST_F(PlayerView, AWavePlaysShotsHitsAndDeathsAndShowsEachDeath)
{
    auto recording = std::make_unique<engine::testing::RecordingAudioBackend>();
    engine::testing::RecordingAudioBackend* const sound = recording.get();
    Audio::SetBackend(std::move(recording));
    StartLevel();
    FindObjectOfType<LevelController>()->SpawnEnemy = true;
    int bursts = 0;
    for (int frame = 0; frame < 60 * 25; ++frame) {
        Tick();
        for (const ParticleSystem* p : FindObjectsOfType<ParticleSystem>())
            if (p->gameObject().name.find("DeathBurst") != std::string::npos) ++bursts;
    }
    std::map<std::string, int> played;
    std::map<std::string, float> volume;
    for (const auto& voice : sound->voices) {
        ++played[voice.clip];
        volume[voice.clip] = voice.volume;
    }
    Audio::SetBackend(nullptr);
    EXPECT_GT(played["Shoot"], 10);
    EXPECT_GT(played["Hit"], 10);
    EXPECT_GT(played["EnemyDeath"], 3);
    EXPECT_GT(bursts, 0) << "an enemy's death shows its burst";
    EXPECT_NEAR(volume["Shoot"], 0.8f * 0.22f, 1e-4f) << "shots are quiet: master 0.8 x 0.22";
    EXPECT_NEAR(volume["EnemyDeath"], 0.8f * 0.5f, 1e-4f);
    EXPECT_LE(played["Shoot"], 60 * 25) << "never more than one shot sound a frame";
}

} // namespace
} // namespace game

namespace game {
namespace {

// Fires for the test the way a weapon does, from where it stands.
class ViewGunner final : public Behaviour, public IShooterOwner {
    ENGINE_COMPONENT(ViewGunner)
public:
    std::shared_ptr<Shooter> shooter;
    bool fireNow = false;

    Vector3 GetSpawnPoint() override { return transform().Position(); }
    void Shoot() override {}
    Behaviour* ShootOwner() override { return this; }

protected:
    void Update() override
    {
        if (fireNow && shooter) shooter->shooterAttack();
        fireNow = false;
    }
};

// One shot of a shipped weapon, drawn every frame as the game draws it.
class ShotView : public ::testing::Test {
protected:
    ShotView() : database(kAssets)
    {
        Paths::SetAssetsDir(kAssets);
        database.MakeCurrent();
        Random::InitState(3u);
        render = &AddStandardSystems(world, CreateOffscreenBackend(540, 960));
        render->SetDrawEveryFrame(true);
        GameObject* const camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<Camera>()->SetOrthographicSize(9.6f);
        level = GameObject::Create("Level")->AddComponent<LevelManager>();
        level->CurrentWaveIndex = 1;
        GameObject* const player = GameObject::Create("Player");
        player->transform().SetPosition(kMuzzle);
        level->CurrentPlayer = player->AddComponent<Character_Player>();
        gunner = player->AddComponent<ViewGunner>();
    }

    static constexpr Vector3 kMuzzle{4.0f, -6.0f, 0.0f};
    engine::testing::TempDataDir dataDir;
    AssetDatabase database;
    World world;
    RenderSystem* render = nullptr;
    LevelManager* level = nullptr;
    ViewGunner* gunner = nullptr;
};

// The streaks across the screen: a trail was made, with its bullet, at the bullet template's
// own place (the arena's centre) before the spawn pattern moved the bullet to the muzzle, and
// the frame that made it drew the trail's first point there; from the next frame the band ran
// from that point to the bullet, a straight line from the centre to the fighter's shot for the
// trail's time. Every point of every trail lies on its bullet's way, from the firing frame on.
TEST_F(ShotView, ATrailStartsAtItsBulletFromTheFrameItIsFired)
{
    const GameObject* const enemy = database.Load<GameObject>("templates/enemies/Enemy_Grunt.json");
    ASSERT_NE(enemy, nullptr);
    level->SimpleInstantiateEnemy(*enemy, {4.0f, 4.0f, 0.0f});
    world.Tick(kFrame);

    const ShooterConfigBase* const fan = database.Load<ShooterConfigBase>("weapons/shooters/fan.json");
    ASSERT_NE(fan, nullptr);
    gunner->shooter = fan->InitializeShooter();
    gunner->shooter->iShooterOwner = gunner;
    for (int frame = 0; frame < 8; ++frame) {
        gunner->fireNow = frame == 2; // fired inside the frame's each-frame step, as a weapon does
        world.Tick(kFrame);
        const std::vector<TrailRenderer*> trails = FindObjectsOfType<TrailRenderer>();
        if (frame >= 2) {
            ASSERT_FALSE(trails.empty());
        }
        const float reach = 12.0f * kFrame * static_cast<float>(frame - 1) + 0.3f; // speed 12 since the shot
        for (const TrailRenderer* trail : trails) {
            for (int i = 0; i < trail->PositionCount(); ++i) {
                const Vector3 point = trail->GetPosition(i);
                EXPECT_LE((point - kMuzzle).Magnitude(), reach)
                    << "frame " << frame << ": a trail point at (" << point.x << ", " << point.y << ")";
            }
        }
    }
}

} // namespace
} // namespace game

namespace game {
namespace {

float Distance(Color a, Color b)
{
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// Every colour a configuration and its sub-shooters give their bullets.
void BulletColours(const ShooterConfigBase& config, std::vector<Color>& out, int depth = 0)
{
    out.push_back(config.BulletColor);
    if (depth > 3) return;
    for (const SubShooterData& sub : config.SubShooterDatas)
        if (const ShooterConfigBase* next = sub.SubShooter.Get()) BulletColours(*next, out, depth + 1);
}

Color ModelColour(const GameObject& character)
{
    const Transform* model = character.transform().Find("Model");
    const ShapeRenderer* shape = model != nullptr ? model->gameObject().GetComponent<ShapeRenderer>() : nullptr;
    return shape != nullptr ? shape->GetColor() : Color(-1, -1, -1, 1);
}

// The palette's roles read apart: the fighter, the player's shots, the enemies, the enemies'
// shots, the coins and the numbers each keep clear of the others they meet on the field, and
// every enemy bullet carries its rim and glow, so it reads against any stage.
TEST(Palette, EnemyShotsTheFighterTheFightersShotsCoinsAndNumbersReadApart)
{
    AssetDatabase db(kAssets);
    std::vector<Color> enemies;
    for (const char* name : {"Grunt", "Bat", "Brute", "EliteKnight", "Slime", "Warden"}) {
        const GameObject* enemy = db.Load<GameObject>(std::string("templates/enemies/Enemy_") + name + ".json");
        ASSERT_NE(enemy, nullptr) << name;
        enemies.push_back(ModelColour(*enemy));
    }
    std::vector<Color> enemyShots;
    for (const char* name : {"GruntVolley", "BruteSpray", "KnightBloom", "SlimeRing", "WardenNova"}) {
        const GameObject* volley = db.Load<GameObject>(std::string("templates/enemies/deaths/") + name + ".json");
        ASSERT_NE(volley, nullptr) << name;
        const SimpleShooter* gun = volley->GetComponent<SimpleShooter>();
        ASSERT_TRUE(gun != nullptr && gun->weapon) << name;
        BulletColours(*gun->weapon, enemyShots);
        const GameObject* bullet = gun->weapon->Bullet.Get();
        ASSERT_NE(bullet, nullptr) << name;
        const ShapeRenderer* body = bullet->GetComponent<ShapeRenderer>();
        ASSERT_NE(body, nullptr) << name;
        EXPECT_GT(body->OutlineWidth(), 0.0f) << name << ": a rim";
        EXPECT_GT(body->GlowScale(), 1.0f) << name << ": a glow";
        EXPECT_GT(Distance(body->OutlineColor(), Color(0, 0, 0)), 1.2f) << name << ": a light rim";
    }
    std::vector<Color> playerShots;
    for (const char* name : {"blaster", "fan", "chain"}) {
        const WeaponConfig* weapon = db.Load<WeaponConfig>(std::string("weapons/") + name + ".json");
        ASSERT_TRUE(weapon != nullptr && weapon->shooter) << name;
        BulletColours(*weapon->shooter, playerShots);
    }
    const GameObject* player = db.Load<GameObject>("templates/player/Character_Player.json");
    const GameObject* coin = db.Load<GameObject>("templates/pickups/Coin.json");
    const FontAsset* dealt = db.Load<FontAsset>("Resources/UI/Fonts/DamageNormal.json");
    const FontAsset* taken = db.Load<FontAsset>("Resources/UI/Fonts/DamageHurt.json");
    ASSERT_TRUE(player && coin && dealt && taken);
    const Color fighter = ModelColour(*player);
    const Color coins = coin->GetComponent<ShapeRenderer>()->GetColor();

    for (const Color& shot : enemyShots) {
        for (const Color& enemy : enemies) EXPECT_GT(Distance(shot, enemy), 0.45f) << "an enemy shot against an enemy";
        for (const Color& mine : playerShots)
            EXPECT_GT(Distance(shot, mine), 0.45f) << "enemy shots against mine: (" << shot.r << ", " << shot.g << ", " << shot.b
                                                   << ") and (" << mine.r << ", " << mine.g << ", " << mine.b << ")";
        EXPECT_GT(Distance(shot, fighter), 0.45f);
        EXPECT_GT(Distance(shot, coins), 0.45f);
    }
    for (const Color& enemy : enemies) EXPECT_GT(Distance(enemy, fighter), 0.45f) << "an enemy against the fighter";
    for (const Color& mine : playerShots) {
        EXPECT_GT(Distance(mine, coins), 0.45f) << "my shots against the coins";
        EXPECT_GT(Distance(mine, dealt->FaceColor), 0.3f) << "my shots against the numbers";
    }
    EXPECT_GT(Distance(coins, dealt->FaceColor), 0.45f) << "coins against the numbers";
    EXPECT_GT(Distance(taken->FaceColor, fighter), 0.45f) << "a hit taken, over the fighter";
    EXPECT_GT(Distance(taken->FaceColor, dealt->FaceColor), 0.45f) << "taken against dealt";
    EXPECT_FALSE(db.HasErrors());
}

} // namespace
} // namespace game
