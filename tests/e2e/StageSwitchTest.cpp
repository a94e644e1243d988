// The game's own "Level1" through a stage switch, headless, drawn offscreen on
// a 540 x 960 picture: the elite wave's "SceneTransition" request opens the
// wipe, whose half-closed frame is dark outside a circle around the player
// and shows the stage inside it; after the wipe the Foundry's colours, light
// and profile are on screen where the Meadow's were. Frames are 1/60 s, as
// the headless game runs.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/platform/Paths.h"
#include "engine/platform/StandardSystems.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/PrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"
#include "game/Managers/LevelController.h"
#include "game/Managers/LevelManager.h"
#include "game/Scene/MySceneManager.h"
#include "game/Scene/SceneController.h"
#include "game/UI/StartPanelController.h"
#include "game/Utils/EventCenter.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"
#include "tests/engine/render/PixelProbe.h"
#include "tests/engine/storage/TempDataDir.h"

namespace game {
namespace {

using engine::test::PixelAtScreen;
using engine::test::Rgba;

constexpr float kFrame = 1.0f / 60.0f;
const std::filesystem::path kAssets = std::filesystem::path(GAME_SOURCE_DIR) / "assets";

int Brightness(const Rgba& p) { return p.r + p.g + p.b; }

class StageSwitch : public ::testing::Test {
protected:
    StageSwitch() : database(kAssets)
    {
        Paths::SetAssetsDir(kAssets);
        engine::PrefStore::SetInt("PrivicyPermitted", 1); // a later launch: the privacy note was answered
        database.MakeCurrent();
        Random::InitState(9u);
        Input::Reset();
        Time::SetTimeScale(1.0f);
        render = &AddStandardSystems(world, CreateOffscreenBackend(540, 960));
        render->SetDrawEveryFrame(false); // drawn only where a picture is checked
        InstallSceneLoader(world, &database);
    }
    ~StageSwitch() override
    {
        Input::Reset();
        Time::SetTimeScale(1.0f);
    }
    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }
    SceneController* Wipe() const { return FindObjectOfType<SceneController>(); }

    engine::testing::TempDataDir dataDir;
    AssetDatabase database;
    World world;
    RenderSystem* render = nullptr;
};

TEST_F(StageSwitch, TheWipeClosesAroundThePlayerAndOpensOnTheNewStage)
{
    LogCapture log;
    ASSERT_TRUE(world.LoadSceneNow("Level1")) << (database.HasErrors() ? database.Errors()[0].what() : "");
    Tick(3);
    MySceneManager* const stages = MySceneManager::Instance();
    ASSERT_NE(stages, nullptr);
    ASSERT_TRUE(stages->CurrentScene) << "\"GameStart\" built the start stage";
    StartPanelController* const start = FindObjectOfType<StartPanelController>();
    ASSERT_NE(start, nullptr);
    start->OnClickStartButton(); // "EnterLevel", and the start screen goes
    FindObjectOfType<LevelController>()->SpawnEnemy = false;
    Tick(30);
    EXPECT_EQ(stages->CurrentScene->name, "Stage_Meadow");
    LevelManager* const level = LevelManager::Instance();
    ASSERT_TRUE(level->PlayerExist());

    // A floor pixel low on the left, clear of the fighter and the HUD.
    const int fx = 40;
    const int fy = 160;
    render->DrawFrame();
    const Rgba meadow = PixelAtScreen(render->Backend(), fx, fy);
    EXPECT_GT(meadow.g, meadow.r) << "the Meadow's floor is green";

    // What the wave loop broadcasts after the Knight's wave.
    EventCenter::Broadcast<int>(EventNames::SceneTransition, 1);
    Tick(1);
    ASSERT_NE(Wipe(), nullptr);
    float distance = 2500.0f;
    for (int i = 0; i < 200 && distance > 300.0f; ++i) {
        Tick(1);
        distance = Wipe()->mat()->GetFloat(Material::kDistance);
    }
    ASSERT_LT(distance, 300.0f);
    ASSERT_GT(distance, 100.0f) << "half-closed: a circle still open around the player";
    render->DrawFrame();
    ASSERT_TRUE(render->SavePng(dataDir.Data() / "wipe.png"));
    const Vector4 centre = Wipe()->mat()->GetVector(Material::kScreenPosition);
    const Vector3 player = Camera::Main()->WorldToScreenPoint(level->CurrentPlayer->transform().Position());
    EXPECT_NEAR(centre.x, player.x, 12.0f) << "the circle follows the player's screen point";
    EXPECT_NEAR(centre.y, player.y, 12.0f);
    // Outside the circle every sampled pixel is dark; inside, the stage shows.
    int outside = 0;
    int inside = 0;
    for (int y = 10; y < 960; y += 37) {
        for (int x = 10; x < 540; x += 29) {
            const float d = std::hypot(static_cast<float>(x) - centre.x, static_cast<float>(y) - centre.y);
            const Rgba p = PixelAtScreen(render->Backend(), x, y);
            if (d > distance + 4.0f) {
                ++outside;
                EXPECT_LE(Brightness(p), 15) << "at " << x << ", " << y;
            } else if (d < distance - 4.0f) {
                ++inside;
            }
        }
    }
    EXPECT_GT(outside, 100);
    EXPECT_GT(inside, 5);
    const Rgba near = PixelAtScreen(render->Backend(), static_cast<int>(centre.x) + 40, static_cast<int>(centre.y));
    EXPECT_GT(Brightness(near), 20) << "the stage is seen inside the circle";

    // The switch at the closed circle, then the opening; the wipe removes itself.
    for (int i = 0; i < 400 && Wipe() != nullptr; ++i) Tick(1);
    EXPECT_EQ(Wipe(), nullptr);
    EXPECT_EQ(stages->CurrentScene->name, "Stage_Foundry");
    EXPECT_LT(RenderSettings::AmbientLight().b, 1.0f) << "the Foundry's warm light";
    render->DrawFrame();
    ASSERT_TRUE(render->SavePng(dataDir.Data() / "foundry.png"));
    const Rgba foundry = PixelAtScreen(render->Backend(), fx, fy);
    EXPECT_GT(foundry.r, foundry.g) << "the Foundry's floor is rust";
    EXPECT_GT(foundry.g, foundry.b);
    EXPECT_NE(foundry, meadow);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

} // namespace
} // namespace game
