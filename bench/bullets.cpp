// The bullet engine under load: a steady field of N live bullets (a ring pattern refilled as
// bullets end, a speed and a tracing record, self-destruction by time, sub-shooters on some)
// flying at a player and four enemies that carry colliders, so bullets really hit; the same with
// trails on; and the cost of making one bullet. A counting allocator reports the heap blocks
// taken per frame and per bullet made.
//
//   build/release/bench/bullets                    (cmake --preset release first)
//   taskset -c 3 build/release/bench/bullets --benchmark_filter=LiveBullets/100000
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/StandardSystems.h"
#include "engine/render/RenderBackend.h"
#include "game/Managers/LevelManager.h"
#include "game/Shooters/IShooterOwner.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/ShooterConfig.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/SelfDestruct.h"

// The operators below are the program's own, over malloc and free; the compiler cannot see that
// the pairs match once inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

// Every heap block the program takes, counted.
std::atomic<long long> g_allocations {0};

} // namespace

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using namespace engine;
using namespace game;

long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kBulletLife = 2.0f;
constexpr int kRing = 50;

// One ring of kRing bullets flying outward while turning toward the nearest enemy; every tenth
// ring also carries a sub-shooter that fires one spark when its bullet ends. The turn comes from
// TraceSlerpSpeed (TraceRotSpeed only limits a beam), so every bullet really turns each frame.
std::string RingConfig(bool withSubShooter, bool trails)
{
    const std::string trail = trails ? R"("TrailEnabled": true, "BulletTrail": "templates/bullets/trail.json",
      "TrailWidth": 0.15, "TrailTime": 0.3,)"
                                     : R"("TrailEnabled": false,)";
    std::string json = R"({
      "type": "ShooterConfig", "name": "BenchRing",
      "Bullet": "templates/bullets/round.json", )" + trail + R"(
      "Spawner": { "type": "RoundSpawner", "SpawnTarget": "NearestEnemy", "ShootCount": )" +
                       std::to_string(kRing) + R"(, "DistanceOffset": 0.2, "ShootInterval": 0 },
      "SimpleBulletMovements": [ { "movementWays": 10,
          "SpeedData": { "Enabled": true, "Speed": 4 },
          "TraceData": { "Enabled": true, "TraceSlerpSpeed": 30 } } ],
      "SelfDestroyConditions": [ { "selfDestroyTypes": "SelfDestroyByTime", "SelfDestroyTime": )" +
                       std::to_string(kBulletLife) + " } ]";
    if (withSubShooter) {
        json += R"(, "SubShooterDatas": [ { "subShooterEnum": "OnDestroy", "DmgMultiplier": 0.5,
            "SubShooter": { "type": "ShooterConfig", "name": "BenchSpark", "Bullet": "templates/bullets/spark.json",
              "TrailEnabled": false,
              "Spawner": { "type": "IdleSpawner", "SpawnTarget": "Null", "ShootCount": 1, "ShootInterval": 0 },
              "SelfDestroyConditions": [ { "selfDestroyTypes": "SelfDestroyByTime", "SelfDestroyTime": 0.1 } ] } } ])";
    }
    return json + "}";
}

class Emitter final : public Behaviour, public IShooterOwner {
    ENGINE_COMPONENT(Emitter)
public:
    Vector3 GetSpawnPoint() override { return transform().Position(); }
    void Shoot() override {}
    Behaviour* ShootOwner() override { return this; }
};

// Counts the bullets that reach the enemy carrying it.
class HitCounter final : public Behaviour {
    ENGINE_COMPONENT(HitCounter)
public:
    long long* hits = nullptr;
    void OnTriggerEnter(GameObject&) override { ++*hits; }
};

// A body the bullets meet: a kinematic body with a trigger circle, as the game's characters have.
void GiveCollider(GameObject& object, float radius)
{
    object.AddComponent<Rigidbody>()->SetIsKinematic(true);
    SphereCollider* const collider = object.AddComponent<SphereCollider>();
    collider->SetIsTrigger(true);
    collider->SetRadius(radius);
}

// The scene the fields fly in: the events hub and the level, with the player below and four
// enemies above. Given `hits`, the player and the enemies carry colliders and the enemies count
// the bullets that reach them there.
void SetUpArena(World& world, long long* hits)
{
    AddStandardSystems(world, CreateNoneBackend());
    Random::InitState(1);
    GameObject::Create("Events")->AddComponent<EventManager>();
    LevelManager* level = GameObject::Create("Level")->AddComponent<LevelManager>();
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition({0, -6, 0});
    level->CurrentPlayer = player->AddComponent<Character>();
    if (hits != nullptr) GiveCollider(*player, 0.5f);
    for (int i = 0; i < 4; ++i) {
        GameObject* enemy = GameObject::Create("Enemy");
        enemy->transform().SetPosition({-6.0f + 4.0f * static_cast<float>(i), 8, 0});
        Character* c = enemy->AddComponent<Character>();
        c->Team = Character::CharacterTeam::Enemy;
        level->RegisterEnemy(c);
        if (hits != nullptr) {
            GiveCollider(*enemy, 1.0f);
            enemy->AddComponent<HitCounter>()->hits = hits;
        }
    }
}

struct Field {
    explicit Field(int liveBullets, bool trails = false)
        : db(GAME_SOURCE_DIR "/assets")
    {
        db.MakeCurrent();
        SetUpArena(world, &hits);
        plain = db.LoadFromText<ShooterConfig>(RingConfig(false, trails), "bench/ring.json");
        withSub = db.LoadFromText<ShooterConfig>(RingConfig(true, trails), "bench/ring_sub.json");
        owner = GameObject::Create("Emitter")->AddComponent<Emitter>();
        plainShooter = plain->InitializeShooter();
        subShooter = withSub->InitializeShooter();
        plainShooter->iShooterOwner = owner;
        subShooter->iShooterOwner = owner;
        // Bullets made per frame so that `liveBullets` are alive at any time.
        ringsPerFrame = static_cast<double>(liveBullets) / (kBulletLife / kFrame) / kRing;
        // Fill the field, and run it until the sub-shooter objects, which stay a while after
        // their bullets end, come and go as steadily too: from then on the pools and spare
        // lists hold what the field needs.
        const float settle = kBulletLife + SelfDestruct().DestructTime + 0.5f;
        for (int i = 0; i < static_cast<int>(settle / kFrame); ++i) Frame();
    }

    void Frame()
    {
        owed += ringsPerFrame;
        while (owed >= 1.0) {
            owed -= 1.0;
            ((++rings % 10) == 0 ? subShooter : plainShooter)->shooterAttack();
        }
        world.Tick(kFrame);
    }

    World world;
    AssetDatabase db;
    std::shared_ptr<const ShooterConfig> plain;
    std::shared_ptr<const ShooterConfig> withSub;
    std::shared_ptr<Shooter> plainShooter;
    std::shared_ptr<Shooter> subShooter;
    Emitter* owner = nullptr;
    long long hits = 0;
    double ringsPerFrame = 0.0;
    double owed = 0.0;
    long rings = 0;
};

// Time is the frame time; per_bullet the frame time divided by the live bullets; hits the
// bullets that reached an enemy per frame; allocs the heap blocks taken per frame.
void RunField(benchmark::State& state, bool trails)
{
    const int n = static_cast<int>(state.range(0));
    Field field(n, trails);
    const long long hitsBefore = field.hits;
    const long long allocationsBefore = Allocations();
    for (auto _ : state) {
        field.Frame();
    }
    // Read before the counters below, which allocate their own entries.
    const long long allocations = Allocations() - allocationsBefore;
    const auto frames = static_cast<double>(state.iterations());
    state.counters["bullets"] = static_cast<double>(n);
    state.counters["per_bullet"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["hits"] = static_cast<double>(field.hits - hitsBefore) / frames;
    state.counters["allocs"] = static_cast<double>(allocations) / frames;
}

void LiveBullets(benchmark::State& state) { RunField(state, false); }
void LiveBulletsWithTrails(benchmark::State& state) { RunField(state, true); }
BENCHMARK(LiveBullets)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(LiveBulletsWithTrails)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Making one bullet: the pattern's step, the template copy and the whole assembly line.
void SpawnOneBullet(benchmark::State& state)
{
    Field field(0);
    const std::string json = R"({ "type": "ShooterConfig", "name": "One", "Bullet": "templates/bullets/round.json",
        "TrailEnabled": false,
        "Spawner": { "type": "IdleSpawner", "SpawnTarget": "Null", "ShootCount": 1, "ShootInterval": 0 },
        "SimpleBulletMovements": [ { "movementWays": 2, "SpeedData": { "Enabled": true, "Speed": 4 } } ],
        "SelfDestroyConditions": [ { "selfDestroyTypes": "SelfDestroyByTime", "SelfDestroyTime": 0.05 } ] })";
    auto config = field.db.LoadFromText<ShooterConfig>(json, "bench/one.json");
    auto shooter = config->InitializeShooter();
    shooter->iShooterOwner = field.owner;
    int made = 0;
    long long reaping = 0;
    const long long allocationsBefore = Allocations();
    for (auto _ : state) {
        shooter->shooterAttack();
        // Let the world reap them now and then, so memory stays flat.
        if (++made % 512 == 0) {
            state.PauseTiming();
            const long long before = Allocations();
            for (int i = 0; i < 5; ++i) field.world.Tick(kFrame);
            reaping += Allocations() - before;
            state.ResumeTiming();
        }
    }
    // Heap blocks per bullet made, the frames that reap them left out.
    state.counters["allocs"] =
        static_cast<double>(Allocations() - allocationsBefore - reaping) / static_cast<double>(state.iterations());
}
BENCHMARK(SpawnOneBullet)->Unit(benchmark::kMicrosecond);

// ---- movement modules on every bullet ----

// Rings of kRing bullets moved by modules alone: Forward flies each along its heading at speed
// 4 (the shooter's speed chain folded every frame) and IntervalTrace re-aims it at the enemy
// nearest to it, if within 60 degrees, every 0.2 s up to 6 times; each ends itself after 2 s.
std::string ModuleRingConfig()
{
    return R"({
      "type": "ShooterConfig", "name": "BenchModuleRing",
      "Bullet": "templates/bullets/round.json", "TrailEnabled": false,
      "Spawner": { "type": "RoundSpawner", "SpawnTarget": "NearestEnemy", "ShootCount": )" +
           std::to_string(kRing) + R"(, "DistanceOffset": 0.2, "ShootInterval": 0 },
      "bulletMovement": [ { "type": "Forward", "Speed": 4 },
                          { "type": "IntervalTrace", "interval": 0.2, "MaxTraceCount": 5, "MaxTraceAngle": 60 } ],
      "SelfDestroyConditions": [ { "selfDestroyTypes": "SelfDestroyByTime", "SelfDestroyTime": )" +
           std::to_string(kBulletLife) + " } ] }";
}

struct ModuleField {
    explicit ModuleField(int liveBullets)
        : db(GAME_SOURCE_DIR "/assets")
    {
        db.MakeCurrent();
        SetUpArena(world, nullptr);
        config = db.LoadFromText<ShooterConfig>(ModuleRingConfig(), "bench/module_ring.json");
        owner = GameObject::Create("Emitter")->AddComponent<Emitter>();
        shooter = config->InitializeShooter();
        shooter->iShooterOwner = owner;
        ringsPerFrame = static_cast<double>(liveBullets) / (kBulletLife / kFrame) / kRing;
        for (int i = 0; i < static_cast<int>(kBulletLife / kFrame) + 5; ++i) Frame();
    }

    void Frame()
    {
        owed += ringsPerFrame;
        while (owed >= 1.0) {
            owed -= 1.0;
            shooter->shooterAttack();
        }
        world.Tick(kFrame);
    }

    World world;
    AssetDatabase db;
    std::shared_ptr<const ShooterConfig> config;
    std::shared_ptr<Shooter> shooter;
    Emitter* owner = nullptr;
    double ringsPerFrame = 0.0;
    double owed = 0.0;
};

void LiveModuleBullets(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    ModuleField field(n);
    for (auto _ : state) {
        field.Frame();
    }
    state.counters["bullets"] = static_cast<double>(n);
    state.counters["per_bullet"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(LiveModuleBullets)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
