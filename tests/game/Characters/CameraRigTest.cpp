// The camera rig: one live virtual camera at a time, chosen by priority, and the
// player camera following the player the level registry makes.

#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Core.h"
#include "game/Characters/CameraController.h"
#include "game/Characters/Character.h"
#include "game/Managers/LevelManager.h"

namespace game {
namespace {

// Builds a small rig in a live world and checks which virtual camera wins as the controller's
// enable calls move priorities. The constructor parents a player and a far camera under the rig
// and hands them to the controller, leaving the near camera unset, so a test that needs one makes
// it with MakeCamera and assigns it. Enabling a camera raises it to the live priority and drops
// the other set ones to idle, and VirtualCamera::Live then reports the raised one. The last test
// goes through LevelManager instead, which needs its controller and player prefab before
// CreatePlayer.
class CameraRig : public ::testing::Test {
protected:
    CameraRig()
    {
        GameObject* const rig = GameObject::Create("CameraRig");
        cameras = rig->AddComponent<CameraController>();
        cameras->PlayerCamera = MakeCamera("PlayerCamera", rig);
        cameras->ShootCameraFar = MakeCamera("ShootCameraFar", rig);
    }

    static VirtualCamera* MakeCamera(const char* name, GameObject* parent)
    {
        GameObject* const object = GameObject::Create(name);
        object->transform().SetParent(&parent->transform());
        return object->AddComponent<VirtualCamera>();
    }

    // Members are built before the constructor body runs, so the world already exists when the
    // body creates the rig.
    World world;
    CameraController* cameras = nullptr;
};

TEST_F(CameraRig, EachEnableMakesItsCameraTheOnlyLiveOne)
{
    cameras->EnableShootCameraFar();
    EXPECT_EQ(cameras->ShootCameraFar->Priority(), CameraController::kLivePriority);
    EXPECT_EQ(cameras->PlayerCamera->Priority(), CameraController::kIdlePriority);
    EXPECT_EQ(VirtualCamera::Live(), cameras->ShootCameraFar.Get());

    cameras->EnablePlayerCamera();
    EXPECT_EQ(VirtualCamera::Live(), cameras->PlayerCamera.Get());
    EXPECT_EQ(cameras->ShootCameraFar->Priority(), CameraController::kIdlePriority);

    // The near camera is optional: enabling it without one leaves every camera idle.
    cameras->EnableShootCameraNear();
    EXPECT_EQ(cameras->PlayerCamera->Priority(), CameraController::kIdlePriority);
    EXPECT_EQ(cameras->ShootCameraFar->Priority(), CameraController::kIdlePriority);

    VirtualCamera* const near = MakeCamera("ShootCameraNear", &cameras->gameObject());
    cameras->ShootCameraNear = near;
    cameras->EnableCamera(cameras->PlayerCamera.Get());
    EXPECT_EQ(near->Priority(), CameraController::kIdlePriority) << "a set near camera drops with the others";
}

// The values themselves: the live camera gets 10, every other one of the rig 9.
TEST_F(CameraRig, EnablingTheFarCameraGivesPlayerNineFarTenNearNine)
{
    VirtualCamera* const near = MakeCamera("ShootCameraNear", &cameras->gameObject());
    cameras->ShootCameraNear = near;
    // Starting with the player camera at 10 makes the later 9 the work of enabling the far camera,
    // not a leftover starting value.
    cameras->EnablePlayerCamera();
    cameras->EnableShootCameraFar();
    EXPECT_EQ(cameras->PlayerCamera->Priority(), 9);
    EXPECT_EQ(cameras->ShootCameraFar->Priority(), 10);
    EXPECT_EQ(near->Priority(), 9);
    cameras->EnableShootCameraNear();
    EXPECT_EQ(cameras->PlayerCamera->Priority(), 9);
    EXPECT_EQ(cameras->ShootCameraFar->Priority(), 9);
    EXPECT_EQ(near->Priority(), 10);
}

TEST_F(CameraRig, ThePlayerTheLevelMakesIsFollowedByThePlayerCamera)
{
    LevelManager* const level = GameObject::Create("Level")->AddComponent<LevelManager>();
    level->cameraController = cameras;
    GameObject* const prefab = GameObject::CreatePrototype("Hero");
    prefab->AddComponent<Character_Player>();
    // CreatePlayer makes a separate object from this prototype, so the follow target is compared
    // with the returned player's transform and not the prefab's.
    level->PlayerPrefab = TemplateRef("", prefab);

    GameObject* const player = level->CreatePlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(cameras->PlayerCamera->Follow(), &player->transform());
    GameObject::DestroyPrototype(prefab);
}

} // namespace
} // namespace game
