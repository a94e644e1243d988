// The bullet-hell field: N small moving trigger circles (bullets) against 200
// moving solid bodies (fighters), stepped at the fixed step of 0.02 s.
//
// Ours, two ways:
//   PhysicsField/Moved     bullets without a body, moved by their transform
//                          each fixed step (what the game's bullets do);
//   PhysicsField/Kinematic bullets on kinematic bodies with a velocity,
//                          moved by the physics step itself (bullet-bullet
//                          pairs then count too, as the pair rule says).
// Box2D 2.4 beside it (when the build found it): the same bullets as sensor
// circles on kinematic bodies, the same fighters on dynamic bodies.
//
// Everything bounces off the field's edges, so the crowd stays as dense for
// the whole run. Density: 2 bullets per square unit at every N.
//
//   build/physics-rel/bench/physics --benchmark_counters_tabular=true

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#if GAME_HAVE_BOX2D
#include <box2d/box2d.h>
#endif

namespace {

using namespace engine;

constexpr int kFighters = 200;
constexpr float kBulletRadius = 0.15f;
constexpr float kFighterRadius = 0.5f;
constexpr float kStep = 0.02f;
constexpr float kDensity = 2.0f; // bullets per square unit

float FieldHalf(int bullets) { return 0.5f * std::sqrt(static_cast<float>(bullets) / kDensity); }

struct Mover {
    Vector2 position;
    Vector2 velocity;
};

// The same starting field for every engine.
void MakeField(int bullets, std::vector<Mover>& shots, std::vector<Mover>& fighters)
{
    Random::InitState(7);
    const float half = FieldHalf(bullets);
    const auto place = [&](float speedMin, float speedMax) {
        const float angle = Random::Range(0.0f, 6.2831853f);
        const float speed = Random::Range(speedMin, speedMax);
        return Mover {{Random::Range(-half, half), Random::Range(-half, half)},
                      {std::cos(angle) * speed, std::sin(angle) * speed}};
    };
    shots.clear();
    fighters.clear();
    for (int i = 0; i < bullets; ++i) shots.push_back(place(2.0f, 6.0f));
    for (int i = 0; i < kFighters; ++i) fighters.push_back(place(0.5f, 2.0f));
}

// Turns a velocity back into the field along each axis it is leaving by.
bool Bounce(Vector2 p, Vector2& v, float half)
{
    bool turned = false;
    if ((p.x > half && v.x > 0.0f) || (p.x < -half && v.x < 0.0f)) {
        v.x = -v.x;
        turned = true;
    }
    if ((p.y > half && v.y > 0.0f) || (p.y < -half && v.y < 0.0f)) {
        v.y = -v.y;
        turned = true;
    }
    return turned;
}

// What a damage carrier does on each stay: look at the other object.
class HitCounter : public Behaviour {
    ENGINE_COMPONENT(HitCounter)
    int64_t stays = 0;
    void OnTriggerStay(GameObject& other) override { stays += other.layer >= 0 ? 1 : 0; }
};

// Moves the transform-moved bullets and keeps every velocity inside the field.
class FieldKeeper : public Behaviour {
    ENGINE_COMPONENT(FieldKeeper)
    std::vector<Transform*> bullets;
    std::vector<Vector2> velocities;
    std::vector<Rigidbody*> bodies;
    float half = 0.0f;

    void FixedUpdate() override
    {
        const float dt = Time::DeltaTime();
        for (std::size_t i = 0; i < bullets.size(); ++i) {
            Transform& t = *bullets[i];
            const Vector3 p = t.LocalPosition();
            Bounce(p.XY(), velocities[i], half);
            t.SetLocalPosition({p.x + velocities[i].x * dt, p.y + velocities[i].y * dt, 0.0f});
        }
        for (Rigidbody* rb : bodies) {
            Vector2 v = rb->Velocity().XY();
            if (Bounce(rb->transform().LocalPosition().XY(), v, half)) rb->SetVelocity(Vector3(v));
        }
    }
};

// Brackets the physics system's own step: systems run in the order they were added.
struct StepClock {
    std::chrono::steady_clock::time_point start;
    double seconds = 0.0;
};
class StartClock final : public WorldSystem {
public:
    explicit StartClock(StepClock& clock) : clock_(clock) {}
    void PhysicsStep(float) override { clock_.start = std::chrono::steady_clock::now(); }

private:
    StepClock& clock_;
};
class StopClock final : public WorldSystem {
public:
    explicit StopClock(StepClock& clock) : clock_(clock) {}
    void PhysicsStep(float) override
    {
        clock_.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - clock_.start).count();
    }

private:
    StepClock& clock_;
};

void ReportSteps(benchmark::State& state, double seconds, double pairs)
{
    const double steps = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
    state.counters["ms_per_step"] = steps > 0 ? 1000.0 * seconds / steps : 0.0;
    state.counters["pairs"] = steps > 0 ? pairs / steps : 0.0;
}

void PhysicsField(benchmark::State& state, bool kinematicBullets)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<Mover> shots;
    std::vector<Mover> fighters;
    MakeField(count, shots, fighters);

    World world;
    StepClock clock;
    world.AddSystem(std::make_unique<StartClock>(clock));
    PhysicsSystem* physics = world.AddSystem(std::make_unique<PhysicsSystem>());
    world.AddSystem(std::make_unique<StopClock>(clock));
    GameObject* keeperObject = GameObject::Create("Field");
    auto* keeper = keeperObject->AddComponent<FieldKeeper>();
    keeper->half = FieldHalf(count);
    for (const Mover& m : shots) {
        GameObject* go = GameObject::Create("Bullet");
        go->layer = 8;
        go->transform().SetPosition(Vector3(m.position));
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(kBulletRadius);
        c->SetIsTrigger(true);
        if (kinematicBullets) {
            auto* rb = go->AddComponent<Rigidbody>();
            rb->SetIsKinematic(true);
            rb->SetVelocity(Vector3(m.velocity));
            keeper->bodies.push_back(rb);
        } else {
            keeper->bullets.push_back(&go->transform());
            keeper->velocities.push_back(m.velocity);
        }
    }
    for (const Mover& m : fighters) {
        GameObject* go = GameObject::Create("Fighter");
        go->layer = 9;
        go->transform().SetPosition(Vector3(m.position));
        go->AddComponent<SphereCollider>()->SetRadius(kFighterRadius);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetVelocity(Vector3(m.velocity));
        go->AddComponent<HitCounter>();
        keeper->bodies.push_back(rb);
    }
    for (int i = 0; i < 10; ++i) world.Tick(kStep); // pairs settle
    clock.seconds = 0.0;

    double seconds = 0.0;
    double pairs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Tick(kStep);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        pairs += physics->LastStep().touching;
    }
    ReportSteps(state, seconds, pairs);
    // The physics step alone, without moving the bullets or the rest of the frame.
    state.counters["physics_ms"] = state.iterations() > 0 ? 1000.0 * clock.seconds / static_cast<double>(state.iterations()) : 0.0;
    state.counters["cell"] = physics->LastStep().cellSize;
}

void BM_PhysicsField_Moved(benchmark::State& state) { PhysicsField(state, false); }
void BM_PhysicsField_Kinematic(benchmark::State& state) { PhysicsField(state, true); }

BENCHMARK(BM_PhysicsField_Moved)->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsField_Kinematic)->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

#if GAME_HAVE_BOX2D

class SensorCounter : public b2ContactListener {
public:
    int64_t touching = 0;
    void BeginContact(b2Contact* contact) override { touching += contact->IsTouching() ? 1 : 0; }
    void EndContact(b2Contact* contact) override { touching -= 1; }
};

void BM_Box2DField(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<Mover> shots;
    std::vector<Mover> fighters;
    MakeField(count, shots, fighters);
    const float half = FieldHalf(count);

    auto world = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
    SensorCounter listener;
    world->SetContactListener(&listener);
    std::vector<b2Body*> bodies;
    const auto add = [&](const Mover& m, b2BodyType type, float radius, bool sensor) {
        b2BodyDef def;
        def.type = type;
        def.position.Set(m.position.x, m.position.y);
        def.linearVelocity.Set(m.velocity.x, m.velocity.y);
        def.fixedRotation = true;
        b2Body* body = world->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = radius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.isSensor = sensor;
        fixture.density = 1.0f;
        body->CreateFixture(&fixture);
        bodies.push_back(body);
    };
    for (const Mover& m : shots) add(m, b2_kinematicBody, kBulletRadius, true);
    for (const Mover& m : fighters) add(m, b2_dynamicBody, kFighterRadius, false);

    const auto step = [&] {
        for (b2Body* body : bodies) {
            const b2Vec2 p = body->GetPosition();
            const b2Vec2 v0 = body->GetLinearVelocity();
            Vector2 v {v0.x, v0.y};
            if (Bounce({p.x, p.y}, v, half)) body->SetLinearVelocity(b2Vec2(v.x, v.y));
        }
        world->Step(kStep, 8, 3);
    };
    for (int i = 0; i < 10; ++i) step();

    double seconds = 0.0;
    double pairs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        pairs += static_cast<double>(listener.touching);
    }
    ReportSteps(state, seconds, pairs);
}

BENCHMARK(BM_Box2DField)->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

#endif

} // namespace

BENCHMARK_MAIN();
