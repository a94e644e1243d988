// A shot from a sample shooter configuration to a kill, headless: the burst's
// bullets fly through the physics step into an enemy made from its template,
// each deals its damage once through the hit pipeline, the enemy's health
// (table value x wave factor) falls, and at zero the enemy dies: its death
// hook fires, the registry drops it and its object goes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Paths.h"
#include "engine/platform/StandardSystems.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/UISystem.h"
#include "game/Bullets/Bullet.h"
#include "game/Characters/Character.h"
#include "game/Characters/EnemyHealth.h"
#include "game/Dmgs/DMG.h"
#include "game/Managers/LevelManager.h"
#include "game/Shooters/IProcessBullet.h"
#include "game/Shooters/IShooterOwner.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/ShooterConfigBase.h"
#include "game/Shooters/SimpleShooter.h"
#include "game/UI/DamageNumber.h"
#include "game/UI/UIManager.h"
#include "game/Utils/EventManager.h"
#include "tests/engine/storage/TempDataDir.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 50.0f;
const std::filesystem::path kAssets = std::filesystem::path(GAME_SOURCE_DIR) / "assets";

// Fires for the test the way a weapon does and keeps every bullet it finishes.
class Gunner final : public Behaviour, public IShooterOwner, public IProcessBullet {
    ENGINE_COMPONENT(Gunner)
public:
    std::vector<Ref<GameObject>> bullets;
    Vector3 GetSpawnPoint() override { return transform().Position(); }
    void Shoot() override {}
    Behaviour* ShootOwner() override { return this; }
    void ProcessBullet(GameObject& bullet) override
    {
        // The sample bullet templates do not carry a collider yet; give one the
        // size of the arrow's head so it can meet anything.
        if (bullet.GetComponent<Collider>() == nullptr) bullet.AddComponent<SphereCollider>()->SetIsTrigger(true);
        bullet.GetComponent<SphereCollider>()->SetRadius(0.2f);
        bullets.emplace_back(&bullet);
    }
};

class HitEndToEnd : public ::testing::Test {
protected:
    HitEndToEnd() : database(kAssets)
    {
        Paths::SetAssetsDir(kAssets); // the shipped balance tables; the writable copies go to the temp folder
        database.MakeCurrent();
        Random::InitState(7u);
        AddStandardSystems(world, nullptr); // physics included
        EXPECT_NE(PhysicsSystem::Of(world), nullptr);

        GameObject* const camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<Camera>();
        GameObject::Create("Events")->AddComponent<EventManager>(); // as a scene has
        if (const GameObject* ui = database.Load<GameObject>("templates/ui/UIRoot.json"))
            Instantiate(*ui)->GetComponent<UIManager>()->Init();

        level = GameObject::Create("Level")->AddComponent<LevelManager>();
        level->CurrentWaveIndex = 1;
        GameObject* const player = GameObject::Create("Player");
        player->transform().SetPosition({0, -6, 0});
        level->CurrentPlayer = player->AddComponent<Character_Player>();
        gunner = player->AddComponent<Gunner>();
    }

    engine::testing::TempDataDir dataDir;
    AssetDatabase database;
    World world;
    LevelManager* level = nullptr;
    Gunner* gunner = nullptr;
};

TEST_F(HitEndToEnd, ABurstOfArrowsKillsAGruntAndItsDeathHookFires)
{
    LogCapture log;
    const GameObject* const gruntTemplate = database.Load<GameObject>("templates/enemies/Enemy_Grunt.json");
    ASSERT_NE(gruntTemplate, nullptr);
    GameObject* const grunt = level->SimpleInstantiateEnemy(*gruntTemplate, {0, 2, 0});
    ASSERT_NE(grunt, nullptr);
    EnemyHealth* const health = grunt->GetComponent<EnemyHealth>();
    const Ref<Character> gruntCharacter(grunt->GetComponent<Character>());
    world.Tick(kFrame); // the grunt starts: 15 from the table, x1 in wave 1
    ASSERT_EQ(health->CurrentHealth, 15);

    const ShooterConfigBase* const config = database.Load<ShooterConfigBase>("shooters/player_burst.json");
    ASSERT_NE(config, nullptr);
    const std::shared_ptr<Shooter> shooter = config->InitializeShooter();
    shooter->iShooterOwner = gunner;
    shooter->iProcessBulletObj = gunner;
    shooter->shooterAttack();
    ASSERT_EQ(gunner->bullets.size(), 1u) << "the burst's first arrow exists when the call returns";
    const int arrowDamage = gunner->bullets[0]->GetComponent<DMG>()->DmgValue;
    ASSERT_EQ(arrowDamage, 6);

    std::vector<int> healthSeen;
    int deathFrame = -1;
    Vector3 diedAt{};
    for (int frame = 0; frame < 100 && deathFrame < 0; ++frame) {
        if (gruntCharacter) diedAt = grunt->transform().Position();
        world.Tick(kFrame);
        if (!gruntCharacter) {
            deathFrame = frame;
        } else if (healthSeen.empty() || healthSeen.back() != health->CurrentHealth) {
            healthSeen.push_back(health->CurrentHealth);
        }
    }
    ASSERT_GE(deathFrame, 0) << "the grunt never died";
    EXPECT_EQ(healthSeen, (std::vector<int>{15, 9, 3})) << "one hit per arrow";
    EXPECT_EQ(gunner->bullets.size(), 3u);
    for (const Ref<GameObject>& arrow : gunner->bullets) EXPECT_FALSE(arrow) << "each arrow is removed by its hit";

    EXPECT_TRUE(level->CurrentEnemies.empty());
    EXPECT_EQ(GameObject::Find("Enemy_Grunt"), nullptr);
    std::vector<SimpleShooter*> volleys; // the arrows' own sub-shooters are shooters too
    for (SimpleShooter* const gun : FindObjectsOfType<SimpleShooter>())
        if (gun->gameObject().name.starts_with("GruntVolley")) volleys.push_back(gun);
    ASSERT_EQ(volleys.size(), 1u) << "the death hook placed its volley";
    EXPECT_TRUE(volleys[0]->IsShooting());
    // The grunt walks toward the player: its place in its last frame, within one frame's walk.
    EXPECT_NEAR(volleys[0]->transform().Position().x, diedAt.x, 0.1f) << "where the grunt died";
    EXPECT_NEAR(volleys[0]->transform().Position().y, diedAt.y, 0.1f) << "where the grunt died";
    std::vector<float> numbers;
    for (const UIDamage* number : FindObjectsOfType<UIDamage>()) numbers.push_back(number->Damage);
    EXPECT_EQ(numbers, (std::vector<float>{6.0f, 6.0f, 6.0f}));

    for (int frame = 0; frame < 100; ++frame) world.Tick(kFrame); // the volley runs out
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
}

// A wave factor of a million (a designer's table) makes the grunts of wave 1
// unkillable. Six of them stand in one spot under steady fire, so every spark
// of every burst hits all six and each hit pops a damage number: over a
// hundred are on screen at once, with a finger on the joystick all the while. Nothing
// piles up beyond the numbers' 4 s, and each frame walks the UI once.
TEST_F(HitEndToEnd, GruntsThatCannotDieUnderSteadyFireKeepEveryFrameBounded)
{
    for (const auto& table : std::filesystem::directory_iterator(kAssets / "StreamingAssets"))
        std::filesystem::copy_file(table.path(), dataDir.Streaming() / table.path().filename());
    {
        std::ofstream factors(dataDir.Streaming() / EnemyHealth::kWaveTable, std::ios::trunc);
        factors << "Wave,HealthFactor\n";
        for (int wave = 1; wave <= 20; ++wave) factors << wave << ",1000000\n";
    }
    Paths::SetAssetsDir(dataDir.Assets());
    Input::Reset();
    struct InputReset {
        ~InputReset() { Input::Reset(); }
    } inputReset;

    LogCapture log;
    const GameObject* const gruntTemplate = database.Load<GameObject>("templates/enemies/Enemy_Grunt.json");
    ASSERT_NE(gruntTemplate, nullptr);
    std::vector<Ref<GameObject>> grunts;
    for (int i = 0; i < 6; ++i) grunts.emplace_back(level->SimpleInstantiateEnemy(*gruntTemplate, {0, 2, 0}));
    world.Tick(kFrame);
    for (const Ref<GameObject>& grunt : grunts) ASSERT_EQ(grunt->GetComponent<EnemyHealth>()->CurrentHealth, 15000000);

    const ShooterConfigBase* const config = database.Load<ShooterConfigBase>("shooters/player_burst.json");
    ASSERT_NE(config, nullptr);
    const std::shared_ptr<Shooter> shooter = config->InitializeShooter();
    shooter->iShooterOwner = gunner;
    shooter->iProcessBulletObj = gunner;

    UISystem* const ui = world.GetSystem<UISystem>();
    ASSERT_NE(ui, nullptr);
    const auto finger = [](int frame) { Input::InjectPointerMove(120.0f + static_cast<float>(frame % 7), 200.0f); };
    finger(0);
    std::size_t walked = ui->ElementsWalked();
    world.Tick(kFrame);
    const std::size_t quietWalk = ui->ElementsWalked() - walked; // the UI before any number
    ASSERT_GT(quietWalk, 0u);

    constexpr int kFrames = 1000; // 20 s
    constexpr int kNumberLifeFrames = static_cast<int>(UIDamage::kLifeTime / kFrame) + 2;
    const std::size_t quietRoutines = world.Routines().Count();
    std::map<uint64_t, int> bornAt;
    std::size_t mostNumbers = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame % 30 == 0) shooter->shooterAttack(); // the blaster's 0.6 s
        const std::size_t numbersBefore = FindObjectsOfType<UIDamage>().size();
        finger(frame);
        walked = ui->ElementsWalked();
        world.Tick(kFrame);
        ASSERT_LE(ui->ElementsWalked() - walked, quietWalk + numbersBefore) << "one walk over the UI in frame " << frame;

        const std::vector<UIDamage*> numbers = FindObjectsOfType<UIDamage>();
        mostNumbers = std::max(mostNumbers, numbers.size());
        for (const UIDamage* number : numbers) {
            const int born = bornAt.try_emplace(number->GetInstanceID(), frame).first->second;
            ASSERT_LE(frame - born, kNumberLifeFrames) << "a damage number outlives its 4 s";
        }
        // One routine per number (its removal), one flash and one knock-back per grunt, the shooter's own.
        ASSERT_LE(world.Routines().Count(), quietRoutines + numbers.size() + 2 * grunts.size() + 8) << "frame " << frame;
    }
    for (const Ref<GameObject>& grunt : grunts) {
        ASSERT_TRUE(grunt) << "a grunt died";
        EXPECT_LT(grunt->GetComponent<EnemyHealth>()->CurrentHealth, 15000000 - 500) << "hit all along";
    }
    EXPECT_GT(mostNumbers, 100u) << "over a hundred numbers at once";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
}

} // namespace
} // namespace game
