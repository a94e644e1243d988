// The bullet motion system steps bullets in batches exactly as their own
// per-object steps would: the same bullet, shot once with batching and once
// without, stands at the same place with the same heading on every frame and
// ends on the same frame, for each kind of movement record.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Core.h"
#include "engine/math/Random.h"
#include "game/Bullets/BulletMotionSystem.h"
#include "game/Bullets/SelfExpBulletByDistance.h"
#include "game/Bullets/SelfExpBulletByTime.h"
#include "game/Characters/Character.h"
#include "game/Managers/LevelManager.h"
#include "game/Shooters/BulletMovementController.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/ShooterConfig.h"
#include "game/Utils/EventManager.h"
#include "tests/game/Managers/LevelTestKit.h"
#include "tests/game/Shooters/ShooterTestKit.h"

namespace game {
namespace {

using shooter_kit::Near;
using shooter_kit::TestOwner;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 300;

struct Track {
    std::vector<Vector3> positions;
    std::vector<Vector3> headings;
    // The frame on which the bullet was gone; -1 when it lived through the run.
    int endFrame = -1;
    bool batched = false;
    int shots = 0;
};

// The range both follow: the player below, one enemy at (3, 4), and an owner
// at (0, -2) holding a shooter of the configuration (null when it does not load).
struct Range {
    Range(const std::string& json, bool batching, uint32_t seed)
    {
        db.MakeCurrent();
        Random::InitState(seed);
        GameObject::Create("Events")->AddComponent<EventManager>();
        LevelManager* const level = GameObject::Create("Level")->AddComponent<LevelManager>();
        level_kit::SetPlayer(*level, {0, -6, 0});
        enemy = level_kit::AddEnemy(*level, {3, 4, 0});
        motion = BulletMotionSystem::Of(&world);
        motion->SetBatching(batching);
        GameObject* const holder = GameObject::Create("Owner");
        holder->transform().SetPosition({0, -2, 0});
        TestOwner* const owner = holder->AddComponent<TestOwner>();
        const auto config = db.LoadFromText<ShooterConfig>(json, "motion.json");
        EXPECT_NE(config, nullptr);
        if (config == nullptr) return;
        shooter = config->InitializeShooter();
        shooter->iShooterOwner = owner;
    }

    World world;
    AssetDatabase db {GAME_SOURCE_DIR "/assets"};
    Character* enemy = nullptr;
    BulletMotionSystem* motion = nullptr;
    std::shared_ptr<Shooter> shooter;
};

float Doubled(float speed) { return speed * 2.0f; }

// Shoots the configuration once from (0, -2) at an enemy that walks across
// the field, and follows the first bullet for kFrames frames. `chained`: the
// shooter's speed chain doubles the records' speeds.
Track Follow(const std::string& json, bool batching, bool chained = false)
{
    Range range(json, batching, 99);
    if (range.shooter == nullptr) return {};
    if (chained) range.shooter->BulletSpeedProcessor->AddProcessor(Processer<float>::Modifier::FromFunction(&Doubled));
    World& world = range.world;
    Character* const enemy = range.enemy;
    range.shooter->shooterAttack();
    const std::vector<BulletMovementController*> made = FindObjectsOfType<BulletMovementController>();
    EXPECT_EQ(made.size(), 1u);
    if (made.size() != 1) return {};
    const Ref<BulletMovementController> bullet(made.front());

    Track track;
    for (int frame = 0; frame < kFrames; ++frame) {
        enemy->transform().SetPosition({3.0f - 0.02f * static_cast<float>(frame), 4.0f, 0.0f});
        world.Tick(kFrame);
        const BulletMovementController* const controller = bullet.Get();
        if (controller == nullptr) {
            track.endFrame = frame;
            break;
        }
        if (frame == 0) track.batched = controller->MotionIndex() >= 0;
        track.positions.push_back(controller->transform().Position());
        track.headings.push_back(controller->transform().Up());
    }
    track.shots = static_cast<int>(FindObjectsOfType<BulletMovementController>().size());
    return track;
}

std::string Config(const std::string& records, const std::string& more = "")
{
    return R"({ "type": "ShooterConfig", "name": "Motion", "Bullet": "templates/bullets/round.json",
        "TrailEnabled": false,
        "Spawner": { "type": "DirectSpawner", "SpawnTarget": "NearestEnemy", "ShootCount": 1, "ShootInterval": 0 },
        "SimpleBulletMovements": [ )" +
           records + " ]" + more + " }";
}

struct Case {
    const char* name;
    std::string json;
    // Whether the bullet ends within the run.
    bool ends = false;
    // Whether its speed goes through the shooter's chain.
    bool chained = false;
};

TEST(BulletMotion, BatchedBulletsFlyAndEndAsTheirOwnStepsWouldForEachRecordKind)
{
    const std::string speed = R"({ "SpeedData": { "Enabled": true, "Speed": 3 } })";
    const std::string trace =
        R"({ "SpeedData": { "Enabled": true, "Speed": 2 }, "TraceData": { "Enabled": true, "TraceSlerpSpeed": 12 } })";
    const std::string lifetime = R"(, "SelfDestroyConditions": [ { "selfDestroyTypes": "SelfDestroyByTime",
        "SelfDestroyTime": 3.5 } ])";
    const std::vector<Case> cases = {
        {"speed", Config(speed)},
        {"speed over a window, along its curve", Config(R"({ "timeRangeType": "StartEnd", "StartTime": 0.5,
            "EndTime": 2.5, "SpeedData": { "Enabled": true, "Speed": 4,
            "curve": { "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 2 } ] } } })")},
        {"speed from a start time on", Config(R"({ "timeRangeType": "Start", "StartTime": 1.0,
            "SpeedData": { "Enabled": true, "Speed": 3 } })")},
        {"tracing a moving target", Config(trace)},
        {"tracing at a speed through the shooter's chain", Config(trace), false, true},
        {"turning", Config(R"({ "SpeedData": { "Enabled": true, "Speed": 2 },
            "RotSpeedData": { "Enabled": true, "RotSpeed": 90 } })")},
        {"gravity", Config(R"({ "SpeedData": { "Enabled": true, "Speed": 1 },
            "gravityData": { "Enabled": true, "Gravity": 0.5 } })")},
        {"every kind in two records", Config(trace + R"(, { "timeRangeType": "StartEnd", "StartTime": 1,
            "EndTime": 3, "RotSpeedData": { "Enabled": true, "RotSpeed": -45 },
            "gravityData": { "Enabled": true, "Gravity": 0.25 } })")},
        {"ending by time", Config(trace, lifetime), true},
        {"ending by distance", Config(trace, R"(, "SelfDestroyConditions": [ { "selfDestroyTypes":
            "SelfDestroyByDistance", "SelfDestroyDistance": 5 } ])"),
         true},
        {"a distance sub-shooter hearing every move", Config(speed, lifetime + R"(, "SubShooterDatas": [ {
            "subShooterEnum": "DisInterval", "DisInterval": 2, "SubShooter": { "type": "ShooterConfig",
            "name": "Spark", "Bullet": "templates/bullets/spark.json", "TrailEnabled": false,
            "Spawner": { "type": "IdleSpawner", "SpawnTarget": "Null", "ShootCount": 1, "ShootInterval": 0 },
            "SelfDestroyConditions": [ { "selfDestroyTypes": "SelfDestroyByTime", "SelfDestroyTime": 0.2 } ] } } ])"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Track own = Follow(c.json, false, c.chained);
        const Track batched = Follow(c.json, true, c.chained);
        EXPECT_FALSE(own.batched);
        EXPECT_TRUE(batched.batched) << "the motion system drives this kind";
        ASSERT_EQ(batched.positions.size(), own.positions.size());
        EXPECT_EQ(batched.endFrame, own.endFrame);
        EXPECT_EQ(own.endFrame >= 0, c.ends);
        EXPECT_EQ(batched.shots, own.shots);
        EXPECT_GT(own.positions.size(), 100u);
        for (std::size_t f = 0; f < own.positions.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            ASSERT_TRUE(Near(batched.positions[f], own.positions[f], 1e-5f));
            ASSERT_TRUE(Near(batched.headings[f], own.headings[f], 1e-5f));
        }
    }
}

TEST(BulletMotion, RecordsItCannotRunKeepTheirOwnStep)
{
    const Track noise = Follow(Config(R"({ "SpeedData": { "Enabled": true, "Speed": 2 },
        "noiseData": { "Enabled": true } })"),
                               true);
    EXPECT_FALSE(noise.batched);
    EXPECT_EQ(noise.positions.size(), static_cast<std::size_t>(kFrames));
    const Track points = Follow(Config(R"({ "SpeedData": { "Enabled": true, "Speed": 2 } })",
                                       R"(, "MovementPoints": [ { "time": 0.5, "movementPointWays": 4 } ])"),
                                true);
    EXPECT_FALSE(points.batched);
}

// Every bullet of a field, frame by frame, in the order the world lists them.
struct FieldFrames {
    std::vector<std::vector<Vector3>> positions;
    std::vector<std::vector<Quaternion>> rotations;
    std::size_t mostBatched = 0;
};

// Shoots the configuration every seventh frame, `volleys` times, from (0, -2) at an enemy walking
// across the field, and records every bullet on every frame. With `chase`, each bullet of a volley
// but the first is then pointed at the bullet listed before it, as a target of its own.
FieldFrames FollowField(const std::string& json, bool batching, bool chase, int volleys, int frames)
{
    Range range(json, batching, 5);
    if (range.shooter == nullptr) return {};
    World& world = range.world;
    Character* const enemy = range.enemy;
    BulletMotionSystem* const motion = range.motion;
    Shooter* const shooter = range.shooter.get();

    FieldFrames field;
    std::vector<Ref<BulletMovementController>> seen;
    for (int frame = 0; frame < frames; ++frame) {
        if (frame % 7 == 0 && frame / 7 < volleys) shooter->shooterAttack();
        enemy->transform().SetPosition({3.0f - 0.03f * static_cast<float>(frame), 4.0f, 0.0f});
        world.Tick(kFrame);
        std::vector<Vector3>& positions = field.positions.emplace_back();
        std::vector<Quaternion>& rotations = field.rotations.emplace_back();
        BulletMovementController* before = nullptr;
        for (BulletMovementController* const bullet : FindObjectsOfType<BulletMovementController>()) {
            positions.push_back(bullet->transform().Position());
            rotations.push_back(bullet->transform().Rotation());
            const bool isNew = std::none_of(seen.begin(), seen.end(), [&](const auto& b) { return b.Get() == bullet; });
            if (!isNew) continue;
            seen.emplace_back(bullet);
            if (chase && before != nullptr) {
                bullet->targetTrans = &before->transform();
                bullet->TargetPosition = before->transform().Position();
                motion->SetTarget(bullet->MotionIndex(), bullet->targetTrans, bullet->TargetPosition);
            }
            before = bullet;
        }
        field.mostBatched = std::max(field.mostBatched, motion->MoverCount());
    }
    return field;
}

// The batch makes many tracing bullets' turns together and writes their transforms afterwards. A
// bullet that reads the place of one still waiting for its turn (its target here) would read where
// it stood a frame before, unless the batch writes the waiting ones first: the field must stand
// exactly where the bullets' own steps put it, with targets of either kind.
TEST(BulletMotion, AFieldOfTracersStandsExactlyWhereTheirOwnStepsPutIt)
{
    const std::string json = R"({ "type": "ShooterConfig", "name": "Field", "Bullet": "templates/bullets/round.json",
        "TrailEnabled": false,
        "Spawner": { "type": "RoundSpawner", "SpawnTarget": "NearestEnemy", "ShootCount": 13, "DistanceOffset": 0.2,
                     "ShootInterval": 0 },
        "SimpleBulletMovements": [ { "SpeedData": { "Enabled": true, "Speed": 3 },
                                     "TraceData": { "Enabled": true, "TraceSlerpSpeed": 20 } } ],
        "SelfDestroyConditions": [ { "selfDestroyTypes": "SelfDestroyByTime", "SelfDestroyTime": 1.5 } ] })";
    for (const bool chase : {false, true}) {
        SCOPED_TRACE(chase ? "chasing each other" : "chasing the enemy");
        const FieldFrames own = FollowField(json, false, chase, 6, 120);
        const FieldFrames batched = FollowField(json, true, chase, 6, 120);
        EXPECT_EQ(own.mostBatched, 0u);
        EXPECT_GT(batched.mostBatched, 60u);
        ASSERT_EQ(batched.positions.size(), own.positions.size());
        for (std::size_t f = 0; f < own.positions.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            ASSERT_EQ(batched.positions[f].size(), own.positions[f].size());
            for (std::size_t b = 0; b < own.positions[f].size(); ++b) {
                SCOPED_TRACE("bullet " + std::to_string(b));
                ASSERT_EQ(batched.positions[f][b], own.positions[f][b]);
                ASSERT_EQ(batched.rotations[f][b], own.rotations[f][b]);
            }
        }
    }
}

} // namespace
} // namespace game
