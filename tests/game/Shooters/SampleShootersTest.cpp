// The sample shooter configurations under assets/shooters: they load without a
// problem, together use every one of the thirteen spawn patterns (in their main
// pattern or a sub-shooter's), and each fires through the whole road: the first
// bullets exist when the firing call returns, assembled from their templates.

#include "tests/game/Shooters/SpawnerFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/log/Log.h"
#include "game/Bullets/Bullet.h"
#include "game/Dmgs/DMG.h"
#include "game/Shooters/BulletMovementController.h"
#include "game/Shooters/ShooterConfigBase.h"

namespace game::spawner_test {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(GAME_SOURCE_DIR) / "assets";

// Each configuration adds its own pattern before the depth check, so patterns are collected at
// depths 0 to 5 and the walk stops there even when sub-shooters form a loop. The set absorbs
// patterns met more than once.
void CollectPatterns(const ShooterConfigBase& config, std::set<std::string>& kinds, int depth = 0)
{
    // typeid on the dereferenced pointer yields the concrete pattern class, not BulletSpawner, and
    // that name must match the spelling in the expected list below.
    if (const BulletSpawner* pattern = config.Spawner.Get()) kinds.insert(ReadableTypeName(typeid(*pattern)));
    if (depth > 4) return; // configurations may name each other
    for (const SubShooterData& sub : config.SubShooterDatas)
        if (const ShooterConfigBase* inner = sub.SubShooter.Get()) CollectPatterns(*inner, kinds, depth + 1);
}

class SampleShooters : public SpawnerTest {
protected:
    // The database member is fully built before the body runs, so it can be made current here,
    // ahead of the test body.
    SampleShooters() : database(kAssets) { database.MakeCurrent(); }

    std::vector<std::string> Files() const
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(kAssets / "shooters"))
            if (entry.path().extension() == ".json") files.push_back("shooters/" + entry.path().filename().string());
        // directory_iterator promises no order, so sorting keeps the load and firing order the
        // same on every machine.
        std::sort(files.begin(), files.end());
        return files;
    }

    AssetDatabase database;
};

TEST_F(SampleShooters, LoadCleanlyAndTogetherUseEveryPattern)
{
    std::set<std::string> kinds;
    for (const std::string& file : Files()) {
        SCOPED_TRACE(file);
        const ShooterConfigBase* const config = database.Load<ShooterConfigBase>(file);
        ASSERT_NE(config, nullptr);
        ASSERT_NE(config->Spawner.Get(), nullptr);
        CollectPatterns(*config, kinds);
    }
    // Read after the loop, so errors from all the loaded files are reported together; ADD_FAILURE
    // lets the loop carry on to the next one.
    for (const AssetError& error : database.Errors()) ADD_FAILURE() << error.what();
    // Compared for equality, so the test fails on a pattern no sample uses and also on one used
    // but not listed here. A new pattern needs both a sample and an entry.
    const std::set<std::string> all = {"DirectSpawner",      "EnemySectorScatterSpawner", "EnemySectorSpawner",
                                       "IdleSpawner",        "NearEnemySpawner",          "SectorScatterSpawner",
                                       "SectorSpawner",      "DistanceScatterSpawner",    "RoundOffsetSpawner",
                                       "RoundScatterSpawner", "RoundSpawner",             "SphereSpawner",
                                       "SurroundSpawner"};
    EXPECT_EQ(kinds, all);
}

TEST_F(SampleShooters, EachFiresAssembledBulletsInsideTheFiringCallAndRunsWithoutErrors)
{
    SetPlayer(Vector3{0.0f, -6.0f, 0.0f});
    AddEnemy(Vector3{1.0f, 2.0f, 0.0f});
    AddEnemy(Vector3{-3.0f, 4.0f, 0.0f});
    owner->transform().SetPosition(Vector3{0.0f, -5.0f, 0.0f});
    // One capture spans every file, so an error logged during any shooter's flight time still
    // counts in the check at the end.
    LogCapture log;
    for (const std::string& file : Files()) {
        SCOPED_TRACE(file);
        const ShooterConfigBase* const config = database.Load<ShooterConfigBase>(file);
        ASSERT_NE(config, nullptr);
        std::shared_ptr<Shooter> shooter = config->InitializeShooter();
        ASSERT_NE(shooter, nullptr);
        // The owner has to be set before firing: a shooter without one logs an error and makes no
        // bullets.
        shooter->iShooterOwner = owner;
        shooter->iProcessBulletObj = owner;
        Fire(*shooter);
        // Checked before the first Tick, so a bullet made only by a later frame would not satisfy
        // it.
        ASSERT_GE(Made(), 1);
        for (const Ref<GameObject>& bullet : owner->made) {
            EXPECT_NE(bullet->GetComponent<Bullet>(), nullptr);
            EXPECT_NE(bullet->GetComponent<DMG>(), nullptr);
            EXPECT_NE(bullet->GetComponent<BulletMovementController>(), nullptr);
        }
        // 150 steps in three seconds means 0.02 s a step.
        Tick(150); // three seconds: the bursts, the bullets' flights, their sub-shooters and ends
        Forget();
    }
    // The count decides the result; the loop after it only adds the text of each error to the
    // report.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
}

} // namespace
} // namespace game::spawner_test
