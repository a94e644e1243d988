// The game's own "Level1" scene as a player sees it, headless, drawn offscreen on a
// 540 x 960 picture: the player camera is confined by the level's camera box, which the
// level start sizes to the visible width, so a fighter driven to the arena's edges stops
// the view at the box's bounds. Frames are 1/60 s, as the headless game runs.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Paths.h"
#include "engine/platform/StandardSystems.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"
#include "game/Characters/Character.h"
#include "game/Managers/LevelController.h"
#include "game/Managers/LevelManager.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"
#include "tests/engine/storage/TempDataDir.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const std::filesystem::path kAssets = std::filesystem::path(GAME_SOURCE_DIR) / "assets";

class PlayerView : public ::testing::Test {
protected:
    PlayerView() : database(kAssets)
    {
        Paths::SetAssetsDir(kAssets); // the shipped balance tables; the writable copies go to the temp folder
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

    // The scene as the game loads it, the level started as the start button starts it,
    // with no enemies sent so that nothing but the player moves.
    void StartLevel()
    {
        ASSERT_TRUE(world.LoadSceneNow("Level1")) << (database.HasErrors() ? database.Errors()[0].what() : "");
        Tick(3);
        EventManager::TriggerEvent(EventNames::EnterLevel);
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

} // namespace
} // namespace game
