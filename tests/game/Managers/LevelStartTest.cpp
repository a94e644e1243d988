// Level start on the registry: the player made from its template and made the
// current player, and the camera box sized from the right-hand boundary and
// the visible width.

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/Characters/Character.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Managers/LevelManager.h"
#include "game/Weapon/Weapon.h"
#include "game/Weapon/WeaponConfig.h"

#include <memory>

namespace game {
namespace {

class LevelStart : public ::testing::Test {
protected:
    // The body runs after both members are initialised, so the world already exists when the level
    // object is created. The level has had no tick yet when a test begins.
    LevelStart() { level = GameObject::Create("Level")->AddComponent<LevelManager>(); }

    World world;
    LevelManager* level = nullptr;
};

TEST_F(LevelStart, CreatePlayerMakesTheCurrentPlayerBelowTheCentreWithItsSlotsBuilt)
{
    // The template stands at (5, 5, 0), away from the expected (0, -6, 0), so the position check
    // fails if the player merely keeps its template's place.
    GameObject* const prefab = GameObject::CreatePrototype("Hero");
    prefab->transform().SetPosition({5, 5, 0});
    prefab->AddComponent<Character_Player>();
    auto blaster = std::make_shared<WeaponConfig>();
    blaster->name = "Blaster";
    blaster->Type = 1;
    PlayerWeapon* const slots = prefab->AddComponent<PlayerWeapon>();
    slots->WeaponConfigs.emplace_back(std::shared_ptr<const WeaponConfig>(blaster));
    slots->BulletSpawnPos = &prefab->transform();
    level->PlayerPrefab = TemplateRef("", prefab);

    GameObject* const player = level->CreatePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->transform().Position(), Vector3(0, -6, 0));
    EXPECT_EQ(level->CurrentPlayer.Get(), player->GetComponent<Character>());
    EXPECT_TRUE(level->PlayerExist());
    // Checked before the first tick: CreatePlayer itself must leave the slots usable, without
    // waiting for a later frame.
    EXPECT_NE(player->GetComponent<PlayerWeapon>()->GetWeaponOfType(1), nullptr) << "the starting weapon is in its slot";
    world.Tick(0.02f);
    EXPECT_EQ(level->PlayerPos, Vector3(0, -6, 0));
    GameObject::DestroyPrototype(prefab);

    LogCapture log;
    // An empty reference also replaces the one to the prototype just destroyed, so CreatePlayer
    // has to return null and name the field in the log.
    level->PlayerPrefab = TemplateRef();
    EXPECT_EQ(level->CreatePlayer(), nullptr);
    EXPECT_TRUE(log.Contains("PlayerPrefab"));
}

TEST_F(LevelStart, CorrectBoundaryWidensTheCameraBoxToTheRightBoundaryNeverBelowZero)
{
    Screen::SetSize(540, 960);
    GameObject* const cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().SetPosition({1, 0, -10});
    cameraObject->AddComponent<Camera>()->SetOrthographicSize(8.0f); // half width 4.5: right edge at x 5.5
    BoxCollider* const box = GameObject::Create("CameraBox")->AddComponent<BoxCollider>();
    box->SetSize({3, 7, 2});
    level->CameraCollider = box;
    for (int i = 0; i < 4; ++i) level->LevelBoundary.emplace_back(GameObject::Create("Bound" + std::to_string(i)));

    struct Case {
        float boundaryX;
        float characterSize;
        float width;
    };
    const Case cases[] = {
        {10.0f, 1.0f, 11.0f}, // 2 x (1 + 10 - 5.5)
        {5.5f, 0.5f, 1.0f},
        {4.0f, 1.0f, 0.0f}, // inside the view by more than the margin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boundaryX);
        level->LevelBoundary[3]->transform().SetPosition({c.boundaryX, 0, 0});
        level->CharacterSize = c.characterSize;
        level->CorrectBoundary();
        EXPECT_NEAR(box->Size().x, c.width, 1e-4f);
        EXPECT_EQ(box->Size().y, 7.0f);
        EXPECT_EQ(box->Size().z, 2.0f);
    }

    // A window resized later: the width is fitted again to the new visible width, measured as
    // if the camera stood on the box's middle (x 0), wherever it stands now.
    level->LevelBoundary[3]->transform().SetPosition({10, 0, 0});
    level->CharacterSize = 1.0f;
    level->CorrectBoundary();
    cameraObject->transform().SetPosition({3, 0, -10});
    world.Tick(0.02f);
    EXPECT_NEAR(box->Size().x, 11.0f, 1e-4f) << "the same screen: nothing refitted";
    Screen::SetSize(720, 960); // half width 6
    world.Tick(0.02f);
    EXPECT_NEAR(box->Size().x, 10.0f, 1e-4f) << "2 x (1 + 10 - 6)";
    Screen::SetSize(540, 960);

    LogCapture log;
    level->LevelBoundary.pop_back();
    level->CorrectBoundary();
    EXPECT_TRUE(log.Contains("LevelBoundary"));
}

} // namespace
} // namespace game
