// The shipped "Level1", headless and drawn offscreen: the Fan's conditional
// property (40 gold) turns the bullets it fires from then on gold and makes
// them hit 2 harder, read on the bullets themselves and on the picture; the
// player's stars show above it, a third star gives the Blaster's property its
// extra arrow, and a hit costs a star again.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/platform/Paths.h"
#include "engine/platform/StandardSystems.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/PrefStore.h"
#include "engine/time/Time.h"
#include "game/Characters/Character.h"
#include "game/Characters/CharacterHealth.h"
#include "game/Characters/CharacterStars.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Dmgs/DMG.h"
#include "game/Managers/LevelManager.h"
#include "game/Save/SharedData.h"
#include "game/Shooters/Shooter.h"
#include "game/UI/StartPanelController.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"
#include "game/Weapon/CPropertyEffect.h"
#include "game/Weapon/Weapon.h"
#include "game/Weapon/WeaponConfig.h"
#include "tests/engine/render/PixelProbe.h"
#include "tests/engine/storage/TempDataDir.h"

namespace game {
namespace {

using engine::test::Near;
using engine::test::PixelAtScreen;
using engine::test::ToRgba;

constexpr float kFrame = 1.0f / 60.0f;
const std::filesystem::path kAssets = std::filesystem::path(GAME_SOURCE_DIR) / "assets";
const Color kFanColor{0.3f, 0.6f, 1.0f, 1.0f}; // the player shots' blue
const Color kGold{1.0f, 0.78f, 0.15f, 1.0f};

class WeaponPropertiesEndToEnd : public ::testing::Test {
protected:
    WeaponPropertiesEndToEnd()
    {
        Paths::SetAssetsDir(kAssets); // the shipped tables; writable copies go to the temp folder
        engine::PrefStore::SetInt("PrivicyPermitted", 1); // a later launch: the privacy note was answered
        database.MakeCurrent();
        Random::InitState(5u);
        Input::Reset();
        Time::SetTimeScale(1.0f);
        SharedData::Gold = 0;
        InstallSceneLoader(world, &database);
        render = &AddStandardSystems(world, CreateOffscreenBackend(540, 960));
        render->SetDrawEveryFrame(false);
    }
    ~WeaponPropertiesEndToEnd() override
    {
        SharedData::Gold = 0;
        Input::Reset();
    }

    bool RunUntil(const std::function<bool()>& done, float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            world.Tick(kFrame);
            if (done()) return true;
        }
        return false;
    }

    // The Fan's bullets in the scene (its pellets), with their object ids.
    std::vector<DMG*> Pellets() const
    {
        std::vector<DMG*> out;
        for (DMG* dmg : FindObjectsOfType<DMG>()) {
            if (dmg->gameObject().name == "PlayerPellet") out.push_back(dmg);
        }
        return out;
    }

    static Color ColourOf(const DMG& bullet)
    {
        const MeshRenderer* const model = bullet.GetComponent<MeshRenderer>();
        return model != nullptr ? model->material().GetColor("_Color") : Color{};
    }

    // How many of the bullets show `colour` in the middle of where they are drawn.
    int DrawnIn(const std::vector<DMG*>& bullets, Color colour)
    {
        render->DrawFrame();
        const Camera* const camera = Camera::Main();
        int n = 0;
        for (const DMG* b : bullets) {
            const Vector3 at = camera->WorldToScreenPoint(b->transform().Position());
            if (at.x < 2 || at.y < 2 || at.x > 538 || at.y > 958) continue;
            if (Near(PixelAtScreen(render->Backend(), static_cast<int>(at.x), static_cast<int>(at.y)), ToRgba(colour), 10)) ++n;
        }
        return n;
    }

    engine::testing::TempDataDir dataDir;
    AssetDatabase database{kAssets};
    World world;
    RenderSystem* render = nullptr;
};

TEST_F(WeaponPropertiesEndToEnd, TheFansGoldPropertyChangesItsBulletsAndStarsFeedTheBlaster)
{
    ASSERT_TRUE(world.LoadSceneNow("Level1"));
    world.Tick(kFrame); // "GameStart"
    StartPanelController* const start = FindObjectOfType<StartPanelController>();
    ASSERT_NE(start, nullptr);
    start->OnClickStartButton(); // what its button does: "EnterLevel", and the screen goes
    world.Tick(kFrame);
    LevelManager* const level = LevelManager::Instance();
    ASSERT_TRUE(level->PlayerExist());
    GameObject& player = level->CurrentPlayer->gameObject();
    PlayerWeapon* const holder = player.GetComponent<PlayerWeapon>();
    ASSERT_NE(holder, nullptr);
    const std::shared_ptr<Weapon> blaster = holder->weapons[0];
    const std::shared_ptr<Weapon> fan = holder->weapons[1];
    ASSERT_NE(fan, nullptr);
    ASSERT_NE(blaster, nullptr);
    ASSERT_EQ(fan->Ceffects.size(), 1u) << "the Fan's asset carries its conditional property";
    EXPECT_FALSE(fan->Ceffects[0]->Enabled);
    EXPECT_EQ(fan->Ceffects[0]->GetDesc(), "<color=\"white\">金弹：伤害 +2\n<size=24>(持有40金币激活)\n</size></color>");

    // Below 40 gold the Fan fires its own cyan pellets of 8 damage.
    ASSERT_TRUE(RunUntil([this] { return Pellets().size() >= 5; }, 30.0f)) << "the Fan fires once enemies come";
    std::set<std::uint64_t> before;
    for (DMG* p : Pellets()) {
        before.insert(p->gameObject().GetInstanceID());
        EXPECT_EQ(p->DmgValue, 8);
        EXPECT_EQ(ColourOf(*p), kFanColor);
    }
    for (int i = 0; i < 15; ++i) world.Tick(kFrame); // clear of the player and its bar
    EXPECT_GT(DrawnIn(Pellets(), kFanColor), 0) << "blue pellets on the picture";

    // Coins bring the gold to 40: from the next shot on, gold pellets of 10.
    SharedData::Gold = 40;
    EXPECT_TRUE(fan->Ceffects[0]->Enabled);
    auto fresh = [&] {
        std::vector<DMG*> out;
        for (DMG* p : Pellets()) {
            if (before.count(p->gameObject().GetInstanceID()) == 0) out.push_back(p);
        }
        return out;
    };
    ASSERT_TRUE(RunUntil([&] { return fresh().size() >= 5; }, 5.0f));
    for (DMG* p : fresh()) {
        EXPECT_EQ(p->DmgValue, 10);
        EXPECT_EQ(ColourOf(*p), kGold);
    }
    for (int i = 0; i < 15; ++i) world.Tick(kFrame);
    EXPECT_GT(DrawnIn(fresh(), kGold), 0) << "gold pellets on the picture";
    EXPECT_EQ(DrawnIn(fresh(), kFanColor), 0) << "no cyan among them";

    // A purchase takes the gold below 40: the next pellets are the Fan's own again.
    SharedData::Gold = 39;
    for (DMG* p : Pellets()) before.insert(p->gameObject().GetInstanceID());
    ASSERT_TRUE(RunUntil([&] { return fresh().size() >= 5; }, 5.0f));
    for (DMG* p : fresh()) EXPECT_EQ(p->DmgValue, 8);

    // Stars: three above the player; the third gives the Blaster an extra arrow a burst.
    CharacterStars* const stars = player.GetComponent<CharacterStars>();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(blaster->_shooter->GetBulletCount(3), 3);
    for (int i = 0; i < 3; ++i) stars->AddStars(3);
    EXPECT_EQ(stars->StarCount(), 3);
    EXPECT_EQ(blaster->_shooter->GetBulletCount(3), 4);
    EXPECT_LT(blaster->GetCD(), 0.6f) << "the count's bonus on the cool-down";
    world.Tick(kFrame);
    ASSERT_EQ(stars->Stars.size(), 3u);
    for (const Ref<GameObject>& icon : stars->Stars) {
        ASSERT_NE(icon.Get(), nullptr);
        EXPECT_EQ(icon->name, "Star");
        EXPECT_NEAR(icon->transform().Position().y, player.transform().Position().y + 0.75f, 0.2f);
    }
    // A hit costs a star and the extra arrow with it.
    player.GetComponent<CharacterHealth>()->OnReceiveDmgValue(1);
    EXPECT_EQ(stars->StarCount(), 2);
    EXPECT_EQ(blaster->_shooter->GetBulletCount(3), 3);
}

} // namespace
} // namespace game
