// The level's spawn points: which are available around the player, the random
// and nearest-first orders, and how positions are kept inside the spawn
// rectangle (an empty range included).

#include "game/EnemySpawn/LevelSpawnPoints.h"

#include "engine/math/Random.h"
#include "tests/game/EnemySpawn/SpawnFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace game {
namespace {

using Points = std::vector<Vector3>;

class SpawnPointsTest : public ::testing::Test, public testing::SpawnFixture {
protected:
    SpawnPointsTest()
    {
        spawnPoints->SpawnPositions = {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {0, -10, 0}, {0, 3, 0}};
    }
};

bool SameOrder(const Points& a, const Points& b) { return a == b; }

TEST_F(SpawnPointsTest, AvailablePointsAreStrictlyOutsideTheProtectDistanceInListOrder)
{
    struct Case {
        const char* name;
        bool player;
        Vector3 playerPos;
        float protect;
        Points expected;
    };
    const Case cases[] = {
        {"no player: measured from the origin", false, {}, 5.0f, {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {0, -10, 0}}},
        {"a point exactly at the distance is not available", true, {0, 6, 0}, 4.0f, {{10, 0, 0}, {-10, 0, 0}, {0, -10, 0}}},
        {"distance 0 keeps every point but the one under the player", true, {0, 3, 0}, 0.0f,
         {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {0, -10, 0}}},
        {"all too close", true, {0, 0, 0}, 50.0f, {}},
        {"full 3-D distance: 13.45 away, though 10 in the plane", true, {0, 0, 9}, 13.0f,
         {{10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {0, -10, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.player) {
            Character* player = SetPlayer(c.playerPos);
            spawnPoints->PlayerProtectDistance = c.protect;
            EXPECT_EQ(spawnPoints->GetAvailableSpawnPoints(), c.expected);
            Destroy(&player->gameObject());
            Frames(1);
        } else {
            spawnPoints->PlayerProtectDistance = c.protect;
            EXPECT_EQ(spawnPoints->GetAvailableSpawnPoints(), c.expected);
        }
    }
}

TEST_F(SpawnPointsTest, NearestPointsComeFirstAndTiesKeepListOrder)
{
    spawnPoints->PlayerProtectDistance = 1.0f;
    Character* player = SetPlayer({6, 1, 0});
    EXPECT_EQ(spawnPoints->GetNearestSpawnPoints(), (Points{{10, 0, 0}, {0, 3, 0}, {0, 10, 0}, {0, -10, 0}, {-10, 0, 0}}));

    // Once the player is gone the origin is the reference: four points tie at 10.
    Destroy(&player->gameObject());
    Frames(1);
    EXPECT_FALSE(level->PlayerExist());
    EXPECT_EQ(spawnPoints->GetNearestSpawnPoints(), (Points{{0, 3, 0}, {10, 0, 0}, {0, 10, 0}, {-10, 0, 0}, {0, -10, 0}}));
}

TEST_F(SpawnPointsTest, RandomOrderIsAPermutationOfTheAvailablePointsFixedBySeed)
{
    spawnPoints->PlayerProtectDistance = 4.0f; // drops (0, 3)
    const Points available = spawnPoints->GetAvailableSpawnPoints();
    ASSERT_EQ(available.size(), 4u);

    // One key per available point, drawn in list order; sorted by key.
    Random::InitState(1234);
    Random::State replay = Random::GetState();
    std::vector<std::pair<float, Vector3>> keyed;
    for (const Vector3& p : available) keyed.emplace_back(replay.Value(), p);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Points expected;
    for (const auto& k : keyed) expected.push_back(k.second);

    const Points shuffled = spawnPoints->GetRandomSpawnPoints();
    EXPECT_EQ(shuffled, expected);
    EXPECT_TRUE(Random::GetState() == replay) << "exactly one draw per available point";
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), available.begin(), available.end()));

    // Over a few seeds the order does change.
    bool changed = false;
    for (uint32_t seed = 1; seed < 20 && !changed; ++seed) {
        Random::InitState(seed);
        changed = !SameOrder(spawnPoints->GetRandomSpawnPoints(), shuffled);
    }
    EXPECT_TRUE(changed);
}

TEST_F(SpawnPointsTest, LimitPointPosKeepsPositionsInsideTheRectangleLessTheBleed)
{
    struct Case {
        float minX, maxX, minY, maxY, bleed;
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {-10, 10, -20, 20, 1, {3, -4, 7}, {3, -4, 0}},     // inside: z dropped
        {-10, 10, -20, 20, 1, {12, 25, 0}, {9, 19, 0}},    // above both upper ends
        {-10, 10, -20, 20, 1, {-12, -25, 0}, {-9, -19, 0}}, // below both lower ends
        {-10, 10, -20, 20, 0, {10, -20, 1}, {10, -20, 0}},  // on the edges
        // Empty range [6, 4]: below the lower end -> lower end, anything else -> upper end.
        {0, 10, 0, 10, 6, {5, 5, 0}, {6, 6, 0}},
        {0, 10, 0, 10, 6, {7, 7, 0}, {4, 4, 0}},
        {0, 10, 0, 10, 6, {6, 4.5f, 0}, {4, 6, 0}},
    };
    for (const Case& c : cases) {
        spawnPoints->MinX = c.minX;
        spawnPoints->MaxX = c.maxX;
        spawnPoints->MinY = c.minY;
        spawnPoints->MaxY = c.maxY;
        spawnPoints->Bleed = c.bleed;
        EXPECT_EQ(spawnPoints->LimitPointPos(c.in), c.out) << c.in.x << ", " << c.in.y;
    }
}

} // namespace
} // namespace game
