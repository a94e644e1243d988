// Where each clip kind puts the enemies of one activation, with a fixed seed,
// and how a wave's enemies go from the inactive pool to the field a group at
// a time, each after the appear delay; what a window leaves behind stays in
// the pool, and requests beyond the queue only name the clip in the log.

#include "game/EnemySpawn/WaveClip_CenterSpawn.h"
#include "game/EnemySpawn/WaveClip_Default.h"
#include "game/EnemySpawn/WaveClip_RandomSpawn.h"
#include "game/EnemySpawn/WaveClip_RoundSpawn.h"
#include "game/EnemySpawn/WaveClip_Through.h"

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "tests/game/EnemySpawn/SpawnFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace game {
namespace {

using Points = std::vector<Vector3>;

constexpr uint32_t kSeed = 20240611;

class ClipPlacementTest : public ::testing::Test, public testing::SpawnFixture {
protected:
    ClipPlacementTest() { Frames(2); }

    // Runs one wave of `clip` (window 0 to 0.05: a single activation in the first
    // tick) until its enemies have appeared; their places in activation order.
    Points PlaceOnce(const std::shared_ptr<const WaveClip>& clip)
    {
        StartWave(MakeWave({clip}));
        Random::InitState(kSeed);
        Frames(8); // the activation at 0.25 s, the appear delay, and some
        Points out;
        for (const GameObject* enemy : ActiveEnemies()) out.push_back(enemy->transform().Position());
        return out;
    }

    template <class T>
    std::shared_ptr<T> OneShot(int enemies)
    {
        auto clip = MakeClip<T>("Clip", 1, 1, enemies);
        clip->EndPercentage = 0.05f; // closes 1 s into the wave
        clip->Interval = 5.0f;
        return clip;
    }
};

void ExpectNear(const Points& actual, const Points& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f) << "enemy " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f) << "enemy " << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, 1e-4f) << "enemy " << i;
    }
}

Vector3 OnRing(float degrees, float distance)
{
    const float r = degrees * Mathf::Deg2Rad;
    return Vector3{std::cos(r), std::sin(r), 0.0f} * distance;
}

TEST_F(ClipPlacementTest, RingAroundThePlayer)
{
    struct Case {
        const char* name;
        bool player;
        Vector3 playerPos;
        float density, distance;
        float minX, maxX; // the rectangle's x range (y stays wide)
        Points expected;
    };
    const Case cases[] = {
        {"four evenly spaced, no player: around the origin", false, {}, 4.0f / 36.0f, 10.0f, -100, 100,
         {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {0, -10, 0}}},
        {"around the player", true, {3, -6, 0}, 2.0f / 36.0f, 10.0f, -100, 100, {{13, -6, 0}, {-7, -6, 0}}},
        {"pulled in by the rectangle to 1 unit, pushed back out to 6 outside it", true, {3, -6, 0}, 1.0f / 36.0f, 10.0f,
         -2, 4, {{9, -6, 0}}},
        {"pulled onto the player: stays on the player", true, {0, 0, 0}, 1.0f / 36.0f, 10.0f, 0, 0, {{0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Character* player = c.player ? SetPlayer(c.playerPos) : nullptr;
        spawnPoints->MinX = c.minX;
        spawnPoints->MaxX = c.maxX;
        auto clip = OneShot<WaveClip_Default>(static_cast<int>(c.expected.size()));
        clip->Density = c.density;
        clip->SpawnDistance = c.distance;
        ExpectNear(PlaceOnce(clip), c.expected);
        for (const GameObject* enemy : ActiveEnemies()) Destroy(const_cast<GameObject*>(enemy));
        if (player) Destroy(&player->gameObject());
        Frames(1);
    }
}

TEST_F(ClipPlacementTest, RingScatterFollowsTheSeed)
{
    auto clip = OneShot<WaveClip_Default>(3);
    clip->Density = 3.0f / 36.0f;
    clip->SpawnDistance = 10.0f;
    clip->DistanceScatter = 0.5f;
    clip->AngleScatter = 0.25f; // up to 90 degrees more

    // Per enemy: the angle's extra turn, then the radius scatter.
    Random::State draw(kSeed);
    Points expected;
    for (int i = 0; i < 3; ++i) {
        const float angle = 120.0f * static_cast<float>(i) + draw.Range(0.0f, 90.0f);
        const float distance = 10.0f + 10.0f * draw.Range(-0.5f, 0.5f);
        // Closer than MinDistance is pushed out to it along the same bearing.
        expected.push_back(OnRing(angle, std::max(distance, WaveClip_Default::MinDistance)));
    }
    const Points placed = PlaceOnce(clip);
    ExpectNear(placed, expected);
    bool pushed = false;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const float d = placed[i].Magnitude();
        EXPECT_TRUE(d >= 6.0f - 1e-4f && d <= 15.0f + 1e-4f) << d;
        pushed = pushed || std::fabs(d - 6.0f) < 1e-4f;
    }
    EXPECT_TRUE(pushed) << "this seed scatters one enemy inside MinDistance";
}

TEST_F(ClipPlacementTest, CenterSpawnTakesOneEnemyPerActivationAtTheOrigin)
{
    SetPlayer({4, 4, 0});
    auto clip = MakeClip<WaveClip_CenterSpawn>("Center", 3, 1, 1);
    clip->EndPercentage = 0.1f; // activations at 0.25 and 1.25 s
    StartWave(MakeWave({clip}));
    Frames(4);
    ASSERT_EQ(ActiveEnemies().size(), 1u);
    Frames(4);
    ASSERT_EQ(ActiveEnemies().size(), 2u);
    for (const GameObject* enemy : ActiveEnemies()) EXPECT_EQ(enemy->transform().Position(), Vector3::Zero());
    EXPECT_EQ(Controller().waveClipExecutors[0]->Enemies.size(), 1u);
}

TEST_F(ClipPlacementTest, PointClipsPlaceOneGroupPerAvailablePoint)
{
    spawnPoints->SpawnPositions = {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {0, -10, 0}};
    spawnPoints->PlayerProtectDistance = 5.0f;
    SetPlayer({0, 8, 0}); // (0, 10) is too close

    // Random order: one key per available point, then (ox, oy) per enemy.
    auto random = OneShot<WaveClip_RandomSpawn>(2);
    random->GroupCount = 4; // only three points are available
    random->RandomOffset = 1.0f;
    Random::State draw(kSeed);
    std::vector<std::pair<float, Vector3>> keyed;
    for (const Vector3 p : Points{{10, 0, 0}, {-10, 0, 0}, {0, -10, 0}}) keyed.emplace_back(draw.Value(), p);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Points expected;
    for (const auto& [key, point] : keyed) {
        for (int k = 0; k < 2; ++k) {
            const float ox = draw.Range(-1.0f, 1.0f);
            const float oy = draw.Range(-1.0f, 1.0f);
            expected.push_back(point + Vector3{ox, oy, 0.0f});
        }
    }
    random->SpawnTimes = 3; // 24 made: enough for the three groups of two
    const Points placed = PlaceOnce(random);
    ExpectNear(placed, expected);
    EXPECT_EQ(Controller().waveClipExecutors[0]->Enemies.size(), 18u) << "24 made, 6 taken";
}

TEST_F(ClipPlacementTest, RoundSpawnUsesTheNearestPointsAndKeepsThemInsideTheRectangle)
{
    spawnPoints->SpawnPositions = {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {0, -10, 0}};
    spawnPoints->PlayerProtectDistance = 1.0f;
    spawnPoints->MinX = -9.0f;
    spawnPoints->MaxX = 9.0f;
    spawnPoints->MinY = -9.0f;
    spawnPoints->MaxY = 9.0f;
    spawnPoints->Bleed = 1.0f;
    Character* player = SetPlayer({6, 1, 0});

    auto round = OneShot<WaveClip_RoundSpawn>(1);
    round->GroupCount = 2;
    ExpectNear(PlaceOnce(round), {{8, 0, 0}, {0, 8, 0}}); // (10, 0) and (0, 10), limited

    // Once the player is gone every point is 10 from the origin: list order.
    for (const GameObject* enemy : ActiveEnemies()) Destroy(const_cast<GameObject*>(enemy));
    Destroy(&player->gameObject());
    Frames(1);
    spawnPoints->SpawnPositions = {{0, -10, 0}, {-10, 0, 0}, {10, 0, 0}};
    ExpectNear(PlaceOnce(round), {{0, -8, 0}, {-8, 0, 0}});

    // No available point: the activation takes nothing from the queue.
    spawnPoints->PlayerProtectDistance = 50.0f;
    StartWave(MakeWave({round}));
    Frames(8);
    EXPECT_EQ(Controller().waveClipExecutors[0]->Enemies.size(), 2u);
}

TEST_F(ClipPlacementTest, ThroughPlacesAClusterOnOneWholeDegreeBearingFarOut)
{
    auto single = OneShot<WaveClip_Through>(1);
    single->roundSpawnCount = 1;
    const Points one = PlaceOnce(single);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0].Magnitude(), 30.0f, 1e-4f);
    const float bearing = std::atan2(one[0].y, one[0].x) * Mathf::Rad2Deg;
    EXPECT_NEAR(bearing, std::round(bearing), 1e-3f);
    for (const GameObject* enemy : ActiveEnemies()) Destroy(const_cast<GameObject*>(enemy));
    Frames(1);

    // The bearing once, then (angle, distance) scatter for every enemy but the first.
    auto cluster = OneShot<WaveClip_Through>(3);
    cluster->roundSpawnCount = 3;
    spawnPoints->MaxX = 1.0f; // not limited by the rectangle
    Random::State draw(kSeed);
    const float a = static_cast<float>(draw.Range(0, 360));
    Points expected{OnRing(a, 30.0f)};
    for (int i = 1; i < 3; ++i) {
        const float o1 = draw.Range(-5.0f, 5.0f);
        const float o2 = draw.Range(-2.0f, 2.0f);
        expected.push_back(OnRing(a + o1, 30.0f + o2));
    }
    ExpectNear(PlaceOnce(cluster), expected);
}

TEST_F(ClipPlacementTest, EnemiesAppearAGroupAtATimeAndTheRestStayInThePool)
{
    spawnPoints->SpawnPositions = {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}};
    auto clip = MakeClip<WaveClip_RandomSpawn>("Gates", 3, 2, 2); // 12 enemies, 4 per activation
    clip->EndPercentage = 0.25f;                                  // 5 s: activations at 0.25 and 4.25
    clip->Interval = 4.0f;
    StartWave(MakeWave({clip}));
    const WaveClipExecutor& executor = *Controller().waveClipExecutors[0];
    std::vector<Ref<GameObject>> made(executor.Enemies.begin(), executor.Enemies.end());
    ASSERT_EQ(made.size(), 12u);
    const auto activeCount = [&] {
        return std::count_if(made.begin(), made.end(), [](const Ref<GameObject>& e) { return e->ActiveSelf(); });
    };
    EXPECT_EQ(activeCount(), 0);

    Frames(1); // 0.25: the first activation takes four; they appear 0.6 s later
    EXPECT_EQ(executor.Enemies.size(), 8u);
    EXPECT_EQ(activeCount(), 0);
    EXPECT_TRUE(level->CurrentEnemies.empty());
    Frames(2); // 0.75
    EXPECT_EQ(activeCount(), 0);
    Frames(1); // 1.0: past 0.85
    EXPECT_EQ(activeCount(), 4);
    EXPECT_EQ(level->CurrentEnemies.size(), 4u);
    EXPECT_EQ(level->EnemiesPool.size(), 8u);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(made[i]->ActiveSelf()) << "the queue's front goes first";

    Frames(13); // 4.25: the second activation
    EXPECT_EQ(executor.Enemies.size(), 4u);
    Frames(3); // 5.0
    EXPECT_EQ(activeCount(), 8);

    while (!Controller().FinishSpawn) Frames(1);
    Frames(40);
    EXPECT_EQ(activeCount(), 8) << "the window has closed on the last four";
    EXPECT_EQ(executor.Enemies.size(), 4u);
    EXPECT_EQ(level->EnemiesPool.size(), 4u);
    for (int i = 8; i < 12; ++i) {
        EXPECT_FALSE(made[i]->ActiveSelf());
        EXPECT_EQ(level->EnemiesPool[i - 8].Get(), made[i]->GetComponent<Character>());
    }
}

TEST_F(ClipPlacementTest, RequestsBeyondTheQueueOnlyNameTheClip)
{
    auto clip = MakeClip<WaveClip_Through>("Stampede", 1, 1, 2); // 2 made, 3 asked for
    clip->roundSpawnCount = 3;
    clip->EndPercentage = 0.05f;
    clip->Interval = 5.0f;
    LogCapture capture;
    PlaceOnce(clip);
    EXPECT_EQ(ActiveEnemies().size(), 2u);
    std::size_t named = 0;
    for (const LogLine& line : capture.Lines()) named += line.text == "Stampede" ? 1 : 0;
    EXPECT_EQ(named, 1u);

    // A clip that makes nothing names itself for every request.
    auto empty = MakeClip<WaveClip_CenterSpawn>("Nobody", 0, 1, 1);
    empty->EndPercentage = 0.1f; // two activations
    LogCapture second;
    StartWave(MakeWave({empty}));
    Frames(8);
    std::size_t nobody = 0;
    for (const LogLine& line : second.Lines()) nobody += line.text == "Nobody" ? 1 : 0;
    EXPECT_EQ(nobody, 2u);
    EXPECT_EQ(ActiveEnemies().size(), 2u) << "nothing was activated for them";
}

} // namespace
} // namespace game
