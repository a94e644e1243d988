// The level registry and the target queries over it: nearest enemy, random
// enemy, the k nearest within reach, and how destroyed entries and a missing
// player are treated.

#include "game/Managers/LevelManager.h"
#include "game/Managers/LevelUtils.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "tests/game/Managers/LevelTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

using Team = Character::CharacterTeam;

// Checks the lists a LevelManager keeps and the answers LevelUtils draws from them. Characters
// wait in a pool, move to the field when registered, and leave by removal or by the purge in the
// frame after their destruction. The queries take no manager argument, so a LevelManager has to
// exist before they are asked. This fixture supplies one in its own world; the table tests build a
// fresh world and level for each row, and a derived fixture adds an asset database on disk for the
// timed appear effect.
class LevelQueries : public ::testing::Test {
protected:
    LevelQueries() { manager = GameObject::Create("Level")->AddComponent<LevelManager>(); }

    Character* MakeCharacter(const std::string& name, Vector3 pos, Team team)
    {
        return level_kit::MakeCharacter(name, pos, team);
    }
    // Appends to the registry and to `enemies` together, so an index means the same entry in both
    // lists until a removal or purge shortens the registry's.
    Character* AddEnemy(Vector3 pos, Team team = Team::Enemy)
    {
        Character* c = MakeCharacter("Enemy" + std::to_string(enemies.size()), pos, team);
        manager->RegisterEnemy(c);
        enemies.push_back(c);
        return c;
    }
    // Sets the reference directly and ticks no frame, so PlayerPos is not refreshed until the test
    // ticks the world.
    Character* SetPlayer(Vector3 pos)
    {
        Character* p = MakeCharacter("Player", pos, Team::Player);
        manager->CurrentPlayer = p;
        return p;
    }
    // Destroys the objects; their destruction takes effect at the end of this frame,
    // and the registry's purge only runs in the next one.
    void DestroyNow(std::vector<Character*> targets)
    {
        for (Character* c : targets) Destroy(&c->gameObject());
        world.Tick(0.02f);
    }
    // Compares addresses only, so a null query result matches no entry and also gives -1.
    int IndexOf(const Transform* t) const
    {
        for (std::size_t i = 0; i < enemies.size(); ++i)
            if (t == &enemies[i]->transform()) return static_cast<int>(i);
        return -1;
    }

    // Declared before the pointers and built before the constructor body, which already creates
    // the level object in it.
    World world;
    LevelManager* manager = nullptr;
    std::vector<Character*> enemies;
};

// The defaults let a table row give just a position for a live enemy-team character.
struct EnemySetup {
    Vector3 pos;
    Team team = Team::Enemy;
    bool destroyed = false;
};

// Registers one character a setup in `level`, in order, then destroys those
// marked so; with any destroyed, one frame passes, so they are gone but still
// listed until the next frame's purge.
std::vector<Character*> RegisterEnemies(World& world, LevelManager& level, const std::vector<EnemySetup>& setups)
{
    std::vector<Character*> made;
    std::vector<Character*> doomed;
    for (const EnemySetup& e : setups) {
        Character* const ch = level_kit::MakeCharacter("Enemy", e.pos, e.team);
        level.RegisterEnemy(ch);
        made.push_back(ch);
        if (e.destroyed) doomed.push_back(ch);
    }
    // Destruction waits until every row is registered, so the list order and the expected indices
    // stay those of the table.
    for (Character* ch : doomed) Destroy(&ch->gameObject());
    if (!doomed.empty()) world.Tick(0.02f);
    // Destroyed characters keep their place here so that positions match the rows; expected
    // indices must name live rows only.
    return made;
}

TEST_F(LevelQueries, NearestEnemyIsStrictlyNearestLiveEnemyTeamEntry)
{
    struct Case {
        const char* name;
        std::vector<EnemySetup> enemies;
        Vector3 query;
        int expected; // index into the list, -1 for none
    };
    // Two rows worked out: with z counted, (1,0,5) is at squared distance 26 and loses to (2,0,0)
    // at 4; from the query point (9,0,0), the entry at x = 10 is 1 away and beats the one at the
    // origin, 9 away.
    const Case cases[] = {
        {"empty list", {}, {0, 0, 0}, -1},
        {"nearest of three", {{{5, 0, 0}}, {{-2, 0, 0}}, {{0, 3, 0}}}, {0, 0, 0}, 1},
        {"tie keeps the one registered first", {{{0, 4, 0}}, {{4, 0, 0}}, {{0, -4, 0}}}, {0, 0, 0}, 0},
        {"player-team entry is never the answer", {{{1, 0, 0}, Team::Player}, {{3, 0, 0}}}, {0, 0, 0}, 1},
        {"only player-team entries", {{{1, 0, 0}, Team::Player}}, {0, 0, 0}, -1},
        {"destroyed nearest is skipped before the purge", {{{1, 0, 0}, Team::Enemy, true}, {{3, 0, 0}}}, {0, 0, 0}, 1},
        {"all destroyed", {{{1, 0, 0}, Team::Enemy, true}}, {0, 0, 0}, -1},
        {"z counts in the distance", {{{1, 0, 5}}, {{2, 0, 0}}}, {0, 0, 0}, 1},
        {"measured from the query point", {{{10, 0, 0}}, {{0, 0, 0}}}, {9, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World fresh; // each case in its own level
        // The fixture's own level is still alive in the outer world, so the query has to answer
        // from this newer one.
        LevelManager* level = GameObject::Create("Level")->AddComponent<LevelManager>();
        const std::vector<Character*> made = RegisterEnemies(fresh, *level, c.enemies);
        // Destroyed rows are still counted here, which proves that the purge has not run and that
        // the query itself must skip them.
        ASSERT_EQ(level->CurrentEnemies.size(), c.enemies.size());

        const Transform* found = LevelUtils::FindNearestEnemy(c.query);
        if (c.expected < 0) {
            EXPECT_EQ(found, nullptr);
        } else {
            EXPECT_EQ(found, &made[static_cast<std::size_t>(c.expected)]->transform());
        }
    }
}

// The positions are chosen so that the reference point decides the answer. From x = 2 the enemies
// are 1 and 3 away and the first wins, though the second is nearer to the origin. From x = -4 they
// are 7 and 3 away and the second wins.
TEST_F(LevelQueries, NearestEnemyOfPlayerNeedsALivePlayer)
{
    AddEnemy({3, 0, 0});
    AddEnemy({-1, 0, 0});
    EXPECT_EQ(LevelUtils::FindNearestEnemyOfPlayer(), nullptr) << "no player set";
    EXPECT_FALSE(manager->PlayerExist());

    Character* player = SetPlayer({2, 0, 0});
    EXPECT_TRUE(manager->PlayerExist());
    EXPECT_EQ(LevelUtils::FindNearestEnemyOfPlayer(), &enemies[0]->transform()) << "measured from the player";

    player->transform().SetPosition({-4, 0, 0});
    world.Tick(0.02f);
    EXPECT_EQ(manager->PlayerPos, Vector3(-4, 0, 0)) << "refreshed each frame";
    EXPECT_EQ(LevelUtils::FindNearestEnemyOfPlayer(), &enemies[1]->transform()) << "the player's current position";

    DestroyNow({player});
    // DestroyNow has already spent one frame. This second one lets the manager update with the
    // player gone, which must leave PlayerPos as it was.
    world.Tick(0.02f);
    EXPECT_FALSE(manager->PlayerExist());
    EXPECT_NE(manager->CurrentPlayer.Id(), 0u) << "the player entry is never cleared, only absent";
    EXPECT_EQ(manager->PlayerPos, Vector3(-4, 0, 0)) << "keeps the last position";
    // PlayerPos still holds a usable point, but the query must not fall back on it.
    EXPECT_EQ(LevelUtils::FindNearestEnemyOfPlayer(), nullptr);
}

TEST_F(LevelQueries, RandomEnemyIsOneDrawOverTheWholeList)
{
    EXPECT_EQ(LevelUtils::FindRandomEnemy(), nullptr) << "empty list";

    AddEnemy({1, 0, 0});
    AddEnemy({2, 0, 0}, Team::Player); // no team test
    AddEnemy({3, 0, 0});
    AddEnemy({4, 0, 0});

    constexpr uint32_t kSeed = 1234;
    Random::InitState(kSeed);
    // A second generator with the same seed foretells each pick, as long as the query draws once
    // from the range 0 to list size, as the loop does.
    Random::State replay(kSeed);
    std::vector<int> seen(enemies.size(), 0);
    for (int i = 0; i < 200; ++i) {
        const int expected = replay.Range(0, static_cast<int>(enemies.size()));
        const int got = IndexOf(LevelUtils::FindRandomEnemy());
        ASSERT_EQ(got, expected) << "draw " << i;
        ++seen[static_cast<std::size_t>(got)];
    }
    // The seed is fixed, so the 200 draws over four entries come out the same on every run.
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_GT(seen[i], 0) << "entry " << i << " never drawn";
    EXPECT_TRUE(Random::GetState() == replay) << "exactly one draw per query";

    // A destroyed pick yields nothing (no second draw), until the purge drops the entry.
    Random::State peek = Random::GetState();
    // Drawn from a copy, so the global generator does not advance and the next query will pick
    // this very entry. That holds only if the frame ticked in DestroyNow draws nothing.
    const int doomed = peek.Range(0, static_cast<int>(enemies.size()));
    DestroyNow({enemies[static_cast<std::size_t>(doomed)]});
    Random::State before = Random::GetState();
    EXPECT_EQ(LevelUtils::FindRandomEnemy(), nullptr);
    // The range is still 4: the destroyed entry stays listed and takes part in the draw.
    before.Range(0, 4);
    EXPECT_TRUE(Random::GetState() == before);

    world.Tick(0.02f);
    EXPECT_EQ(manager->CurrentEnemies.size(), 3u) << "purged";
    for (int i = 0; i < 50; ++i) {
        const Transform* t = LevelUtils::FindRandomEnemy();
        ASSERT_NE(t, nullptr);
        EXPECT_NE(IndexOf(t), doomed);
    }
}

TEST_F(LevelQueries, NearestEnemiesOfPlayerWithinDistance)
{
    struct Case {
        const char* name;
        std::vector<EnemySetup> enemies;
        bool player;
        float distance;
        int maxCount;
        std::vector<int> expected; // indices, in answer order
    };
    // Many equal distances (beyond what a small-list sort keeps in order by chance):
    // alternately 2 and 1 away, on exact axis points.
    Case crowd{"a crowd keeps list order within equal distances", {}, true, 10, 40, {}};
    const Vector3 axes[] = {{2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, {0, -2, 0}, {0, 0, 2}, {0, 0, -2}};
    // Halving 2 gives exactly 1, so the distances within each group are truly equal and only list
    // order can separate them. Odd entries are 1 away and even ones 2 away, hence the expected
    // order 1, 3 ... 39, then 0, 2 ... 38.
    for (int i = 0; i < 40; ++i) crowd.enemies.push_back({i % 2 == 0 ? axes[i % 6] : axes[i % 6] * 0.5f});
    for (int i = 1; i < 40; i += 2) crowd.expected.push_back(i);
    for (int i = 0; i < 40; i += 2) crowd.expected.push_back(i);

    // In the first small table the order by distance is entries 1, 3, 0, 2. Three are examined,
    // and the third, 6 away, is beyond the reach of 5, which leaves {1, 3}. In the destroyed row
    // MaxCount is 2: had the dead entry used up a place, only entry 1 would be returned.
    const Case cases[] = {
        crowd,
        {"distances 1 2 6 7, reach 5, three examined", {{{6, 0, 0}}, {{0, 1, 0}}, {{7, 0, 0}}, {{-2, 0, 0}}}, true, 5, 3, {1, 3}},
        {"MaxCount 1 gives only the nearest", {{{6, 0, 0}}, {{0, 1, 0}}, {{7, 0, 0}}, {{-2, 0, 0}}}, true, 5, 1, {1}},
        {"nearest beyond reach gives none", {{{6, 0, 0}}, {{0, 7, 0}}}, true, 5, 3, {}},
        {"strictly closer: at exactly the reach is out", {{{5, 0, 0}}, {{0, 4, 0}}}, true, 5, 3, {1}},
        {"equal distances keep list order", {{{0, 2, 0}}, {{3, 0, 0}}, {{-2, 0, 0}}, {{2, 0, 0}}}, true, 10, 4, {0, 2, 3, 1}},
        {"no team test", {{{1, 0, 0}, Team::Player}, {{2, 0, 0}}}, true, 5, 3, {0, 1}},
        {"destroyed entries are left out before counting",
         {{{1, 0, 0}, Team::Enemy, true}, {{2, 0, 0}}, {{3, 0, 0}}}, true, 5, 2, {1, 2}},
        {"MaxCount 0", {{{1, 0, 0}}}, true, 5, 0, {}},
        {"negative MaxCount", {{{1, 0, 0}}}, true, 5, -3, {}},
        {"no player gives nothing", {{{1, 0, 0}}}, false, 5, 3, {}},
        {"no enemies", {}, true, 5, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World fresh;
        LevelManager* level = GameObject::Create("Level")->AddComponent<LevelManager>();
        if (c.player) {
            // The player stays where it is created, and the distances named in the table are
            // measured from there.
            Character* p = GameObject::Create("Player")->AddComponent<Character>();
            level->CurrentPlayer = p;
        }
        const std::vector<Character*> made = RegisterEnemies(fresh, *level, c.enemies);

        const std::vector<Transform*> got = LevelUtils::FindNearesetEnemiesOfPlayer(c.distance, c.maxCount);
        std::vector<const Transform*> expected;
        for (const int i : c.expected) expected.push_back(&made[static_cast<std::size_t>(i)]->transform());
        // Comparing whole vectors checks order and count as well as membership. The copy only adds
        // const to the element type so that the two sides compare.
        EXPECT_EQ(std::vector<const Transform*>(got.begin(), got.end()), expected);
    }
}

// IsLastEnemy holds only when the pool is empty and the given character is the single one on the
// field. The steps break one condition at a time: first b waits in the pool, then both are on the
// field, then b is removed and a alone remains.
TEST_F(LevelQueries, RegistryMovesEnemiesFromPoolAndDropsDestroyedOnes)
{
    Character* a = MakeCharacter("A", {}, Team::Enemy);
    Character* b = MakeCharacter("B", {}, Team::Enemy);
    manager->EnemiesPool = {Ref<Character>(a), Ref<Character>(b)};

    manager->RegisterEnemy(a);
    EXPECT_EQ(manager->CurrentEnemies, std::vector<Ref<Character>>{Ref<Character>(a)});
    EXPECT_EQ(manager->EnemiesPool, std::vector<Ref<Character>>{Ref<Character>(b)});
    EXPECT_FALSE(manager->IsLastEnemy(a)) << "another enemy of the wave still waits in the pool";

    manager->RegisterEnemy(b);
    EXPECT_TRUE(manager->EnemiesPool.empty());
    EXPECT_FALSE(manager->IsLastEnemy(a)) << "two on the field";

    manager->RemoveEnemy(b);
    EXPECT_TRUE(manager->IsLastEnemy(a));
    EXPECT_FALSE(manager->IsLastEnemy(b)) << "not on the field";
    manager->RemoveEnemy(b); // absent: nothing changes
    EXPECT_EQ(manager->CurrentEnemies.size(), 1u);

    manager->RegisterEnemy(nullptr);
    EXPECT_EQ(manager->CurrentEnemies.size(), 1u) << "an empty activation registers nothing";

    // A destroyed enemy stays listed until the next frame's purge, then leaves.
    Character* c = AddEnemy({1, 0, 0});
    // The list holds a and c at this point; b was taken out above, so the purge leaves just a.
    DestroyNow({c});
    EXPECT_EQ(manager->CurrentEnemies.size(), 2u);
    world.Tick(0.02f);
    EXPECT_EQ(manager->CurrentEnemies, std::vector<Ref<Character>>{Ref<Character>(a)});
}

// Contrasts the two ways of making an enemy. InstantiateEnemy leaves an inactive copy at the
// prototype's position in the pool, while SimpleInstantiateEnemy puts one straight on the field at
// the given position and hands it to the callback.
TEST_F(LevelQueries, InstantiatedEnemiesWaitInactiveInThePool)
{
    GameObject* prototype = GameObject::CreatePrototype("Grunt");
    prototype->transform().SetPosition({1, 2, 0});
    prototype->AddComponent<Character>()->Team = Team::Enemy;

    GameObject* pooled = manager->InstantiateEnemy(*prototype);
    ASSERT_NE(pooled, nullptr);
    EXPECT_FALSE(pooled->ActiveSelf());
    EXPECT_EQ(pooled->transform().Position(), Vector3(1, 2, 0));
    ASSERT_EQ(manager->EnemiesPool.size(), 1u);
    EXPECT_EQ(manager->EnemiesPool[0].Get(), pooled->GetComponent<Character>());
    EXPECT_TRUE(manager->CurrentEnemies.empty());

    GameObject* placed = nullptr;
    GameObject* direct = manager->SimpleInstantiateEnemy(*prototype, {5, 0, 0}, [&](GameObject& e) { placed = &e; });
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(placed, direct);
    EXPECT_EQ(direct->transform().Position(), Vector3(5, 0, 0));
    EXPECT_EQ(manager->CurrentEnemies.size(), 1u);
    // The pooled copy at (1, 2, 0) is about 2.2 from the origin and would beat the one 5 away if
    // the query looked at the pool.
    EXPECT_EQ(LevelUtils::FindNearestEnemy({}), &direct->transform()) << "the pooled one is not on the field";
    GameObject::DestroyPrototype(prototype);
}

// The appear effect: the enemy waits InitEnemyWaitingTime (scaled) under the
// effect, then is registered, activated and placed.
class ActiveEnemyTest : public LevelQueries {
protected:
    ActiveEnemyTest()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "level-assets-XXXXXX").string();
        // mkdtemp writes the unique name into the buffer it is given, so the path is built from
        // `pattern` only after the call.
        root = ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
        std::filesystem::create_directories(root / "Resources/Particles");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the database is opened on the directory.
        std::ofstream(root / "Resources/Particles/EnemySpawnEffect.json") << R"({ "name": "SpawnEffect" })";
        db = std::make_unique<AssetDatabase>(root);
        db->MakeCurrent();
    }
    ~ActiveEnemyTest() override
    {
        // The database goes before the directory it was opened on.
        db.reset();
        // With an error code, remove_all reports a filesystem failure instead of throwing out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) world.Tick(0.02f);
    }

    std::filesystem::path root;
    std::unique_ptr<AssetDatabase> db;
};

TEST_F(ActiveEnemyTest, EnemyAppearsAfterTheEffect)
{
    GameObject* prototype = GameObject::CreatePrototype("Grunt");
    prototype->AddComponent<Character>()->Team = Team::Enemy;
    GameObject* enemy = manager->InstantiateEnemy(*prototype);
    int spawned = 0;

    manager->ActiveEnemy(enemy, {3, 4, 0}, [&](GameObject& e) {
        EXPECT_EQ(&e, enemy);
        ++spawned;
    });
    GameObject* effect = GameObject::Find("SpawnEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().Position(), Vector3(3, 4, 0));
    // The two waits stop on either side of the 0.6 s mark, at 0.56 s and 0.64 s. Thirty frames
    // would land right on it, where float rounding could decide the result.
    Frames(28); // 0.56 s
    EXPECT_FALSE(enemy->ActiveSelf());
    EXPECT_TRUE(manager->CurrentEnemies.empty());
    EXPECT_EQ(manager->EnemiesPool.size(), 1u);
    EXPECT_EQ(spawned, 0);

    Frames(4); // past 0.6 s
    EXPECT_TRUE(enemy->ActiveSelf());
    EXPECT_EQ(enemy->transform().Position(), Vector3(3, 4, 0));
    EXPECT_EQ(manager->CurrentEnemies.size(), 1u);
    EXPECT_TRUE(manager->EnemiesPool.empty());
    // The callback has run just once, although frames went on after the enemy appeared.
    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(GameObject::Find("SpawnEffect"), nullptr) << "the effect is removed";
    GameObject::DestroyPrototype(prototype);
}

TEST_F(ActiveEnemyTest, AnEmptyRequestOnlyShowsTheEffectAndAMissingEffectOnlyLogs)
{
    int spawned = 0;
    // Without an enemy the effect still runs its full time, but nothing is registered and the
    // callback is not called.
    manager->ActiveEnemy(nullptr, {1, 1, 0}, [&](GameObject&) { ++spawned; });
    EXPECT_NE(GameObject::Find("SpawnEffect"), nullptr);
    Frames(32);
    EXPECT_EQ(GameObject::Find("SpawnEffect"), nullptr);
    EXPECT_EQ(spawned, 0);
    EXPECT_TRUE(manager->CurrentEnemies.empty());

    std::filesystem::remove(root / "Resources/Particles/EnemySpawnEffect.json");
    // A new database on the same root starts with nothing loaded, so the effect used above cannot
    // be served from the earlier one.
    AssetDatabase empty(root);
    empty.MakeCurrent();
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->AddComponent<Character>()->Team = Team::Enemy;
    enemy->SetActive(false);
    LogCapture log;
    // This enemy was never in the pool and the callback is empty; neither may stop it from being
    // registered and activated after the usual wait.
    manager->ActiveEnemy(enemy, {2, 0, 0}, {});
    EXPECT_TRUE(log.Contains("EnemySpawnEffect"));
    Frames(32);
    EXPECT_TRUE(enemy->ActiveSelf());
    EXPECT_EQ(manager->CurrentEnemies.size(), 1u);
}

} // namespace
} // namespace game
