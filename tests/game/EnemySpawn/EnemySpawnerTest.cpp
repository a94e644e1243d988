// The enemy test bench: a ring of one enemy on its first frame, one enemy more
// in each new ring, a new ring on Space or once the last ring is gone.

#include "game/EnemySpawn/EnemySpawner.h"

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Random.h"
#include "game/Characters/Character.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace game {
namespace {

// Drives the spawner through whole world ticks with an enemy template made in code. The
// constructor wires centre, template and distance before the first tick, because the first ring
// appears on that tick; the tests then alternate ticks with reads of SpawnCount and
// CurrentEnemies. The centre (2, 3, 4) differs on each axis, so a swapped or dropped coordinate
// shows in the position checks.
class EnemySpawnerTest : public ::testing::Test {
protected:
    EnemySpawnerTest()
    {
        Input::Reset();
        world.AddSystem(std::make_unique<InputSystem>(false));
        prototype = GameObject::CreatePrototype("Dummy");
        prototype->AddComponent<Character>();
        GameObject* centre = GameObject::Create("Centre");
        centre->transform().SetPosition({2, 3, 4});
        spawner = GameObject::Create("Bench")->AddComponent<EnemySpawner>();
        spawner->Player = &centre->transform();
        spawner->Enemy = TemplateRef("templates/Dummy.json", prototype);
        spawner->Distance = 5.0f;
        Random::InitState(99);
    }
    ~EnemySpawnerTest() override
    {
        // Key state is static and outlives the world, so the Space key pressed in the ring test
        // would otherwise still be down in the next one.
        Input::Reset();
        GameObject::DestroyPrototype(prototype);
    }

    World world;
    GameObject* prototype = nullptr;
    EnemySpawner* spawner = nullptr;
};

TEST_F(EnemySpawnerTest, RingsGrowByOneEnemyWhenTheLastIsGoneOrOnSpace)
{
    world.Tick(0.02f);
    ASSERT_EQ(spawner->SpawnCount, 1);
    ASSERT_EQ(spawner->CurrentEnemies.size(), 1u);
    world.Tick(0.02f);
    EXPECT_EQ(spawner->SpawnCount, 1) << "a live enemy holds the ring";

    for (const Ref<GameObject>& e : spawner->CurrentEnemies) Destroy(e);
    world.Tick(0.02f); // gone at this frame's end
    world.Tick(0.02f);
    ASSERT_EQ(spawner->SpawnCount, 2);

    Input::InjectKey(KeyCode::Space, true);
    // The two enemies of ring 2 are still alive here, so only the key can explain a third ring.
    world.Tick(0.02f);
    EXPECT_EQ(spawner->SpawnCount, 3);
    ASSERT_EQ(spawner->CurrentEnemies.size(), 3u);
    // 120 degrees apart in the vertical plane, at Distance from the centre.
    const Vector3 centre{2, 3, 4};
    for (std::size_t i = 0; i < 3; ++i) {
        const Vector3 p = spawner->CurrentEnemies[i]->transform().Position();
        EXPECT_NEAR(Vector3::Distance(p, centre), 5.0f, 1e-4f);
        EXPECT_EQ(p.y, 3.0f) << "Horizontal rings keep the centre's height";
    }
    const Vector3 a = spawner->CurrentEnemies[0]->transform().Position() - centre;
    const Vector3 b = spawner->CurrentEnemies[1]->transform().Position() - centre;
    EXPECT_NEAR(Vector3::Angle(a, b), 120.0f, 1e-3f);
}

TEST_F(EnemySpawnerTest, VerticalRingsLieInThePlayPlane)
{
    spawner->spawnDirections = EnemySpawner::SpawnDirections::Vertical;
    world.Tick(0.02f);
    // Ring 1 came from the tick. This direct call makes ring 2 while its enemy still lives, and
    // the count of 2 below shows that CurrentEnemies holds the latest ring, not a running total of
    // 3.
    spawner->SpawnGroupOfEnemy();
    ASSERT_EQ(spawner->CurrentEnemies.size(), 2u);
    for (const Ref<GameObject>& e : spawner->CurrentEnemies) {
        const Vector3 p = e->transform().Position();
        EXPECT_EQ(p.z, 4.0f);
        EXPECT_NEAR(std::hypot(p.x - 2.0f, p.y - 3.0f), 5.0f, 1e-4f);
    }
}

} // namespace
} // namespace game
