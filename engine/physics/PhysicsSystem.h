#pragma once

// The physics step, run by the world once per fixed step after every
// FixedUpdate (none at time scale 0, so nothing here moves or calls then):
//  1. bodies move by their velocity (gravity first, when on), or to their
//     MovePosition target;
//  2. dynamic bodies are pushed out of the solid colliders they overlap
//     (a few passes of plain separation, no solver);
//  3. every collider's world shape goes into flat proxy arrays and a uniform
//     grid, both rebuilt from scratch; settled circles (bullets) stay in the
//     scene's circle list, which their transforms keep up to date;
//  4. every collider with a body looks for partners in the grid and the exact
//     shape test decides (touching counts; solids within kContactOffset of
//     each other still count as touching, so a body resting against a wall
//     stays in one contact); each settled circle, which can only meet a body,
//     looks for the bodies' colliders near it;
//  5. the calls, each made to the behaviours of both objects (the collider
//     made first, then the other), each naming the other collider's object:
//     first trigger-exit for every trigger pair that touched in the last step
//     and does not now, then per touching pair, in order of the colliders'
//     creation: trigger-enter (the pair's first step only) and trigger-stay
//     (every step it touches, the first included), or collision-enter (the
//     first step of a solid contact).
// Which pairs report is written in Collider.h.
//
// The calls of a step are worked out before the first one is made, so
// callbacks may make, enable, disable, resize or destroy colliders and
// objects freely; that shows from the next step on, with two exceptions made
// at each call: a call is dropped once either object is gone (a Ref reads
// null), and an enter or stay call is dropped when either collider has been
// disabled or deactivated meanwhile (a pair whose enter was dropped never
// reports exit).
// A pair reports trigger-exit in the step after it stopped touching, also
// when that is because a collider was disabled, deactivated or destroyed, or
// its object was deactivated, as long as both objects still exist; when an
// object itself is destroyed its pairs end without any call, since there is
// no object left to name.

#include <cstdint>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/PairTable.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class World;

class PhysicsSystem final : public WorldSystem {
public:
    // Solid colliders this close still count as touching.
    static constexpr float kContactOffset = 0.01f;

    struct StepStats {
        int colliders = 0;
        int bodies = 0;
        int pairTests = 0;    // candidate pairs the grid handed out
        int touching = 0;     // pairs touching this step (triggers and contacts)
        int calls = 0;        // calls made (each reaches both objects)
        float cellSize = 0.0f;
    };

    PhysicsSystem() = default;
    ~PhysicsSystem() override = default;

    void PhysicsStep(float fixedDeltaTime) override;

    // Grid cell size in world units; 0 (the default) picks twice the mean
    // collider size each step. Negative or non-finite values are refused.
    bool SetCellSize(float worldUnits);
    float CellSize() const { return cellSize_; }
    // Separation passes per step (1 to 32, default 4).
    bool SetSeparationPasses(int passes);

    const StepStats& LastStep() const { return stats_; }
    int64_t StepCount() const { return stepCount_; }

    // The world's physics system, or null.
    static PhysicsSystem* Of(World& world);

private:
    enum class PairKind : uint8_t { Trigger, Contact };
    enum class CallKind : uint8_t { TriggerExit, TriggerEnter, TriggerStay, CollisionEnter };

    struct Body {
        Rigidbody* rigidbody = nullptr;
        Vector3 position;
        uint32_t freeze = 0;
        int32_t firstProxy = -1;
        bool dynamic = false;
        bool moved = false;
    };
    struct PairRecord {
        uint64_t idA = 0; // the collider made first
        uint64_t idB = 0;
        phys::Handle<Collider> colliderA;
        phys::Handle<Collider> colliderB;
        phys::Handle<GameObject> objectA;
        phys::Handle<GameObject> objectB;
        PairKind kind = PairKind::Trigger;
        bool entered = false;   // its enter call was made
        bool continued = false; // still touching in the step being built
    };
    // A pair record in creation order of its colliders.
    struct OrderKey {
        uint64_t idA = 0;
        uint64_t idB = 0;
        uint32_t record = 0;
    };
    struct Call {
        CallKind kind = CallKind::TriggerStay;
        bool ended = false; // the record is one of the pairs that ended (else a touching one)
        uint32_t record = 0;
    };
    struct Candidate {
        uint32_t a = 0;
        uint32_t b = 0;
    };

    void Integrate(phys::PhysicsScene& scene, const World& world, float dt, uint64_t serial);
    void LinkProxies(phys::PhysicsScene& scene);
    void Separate(phys::PhysicsScene& scene);
    void MoveBody(phys::PhysicsScene& scene, int32_t body, Vector2 delta);
    void FindPairs(phys::PhysicsScene& scene, const World& world);
    // The settled circles' pairs; returns the circles looked at.
    int FindCirclePairs(phys::PhysicsScene& scene, const World& world, int& tests);
    void AddRecord(const phys::Proxy& a, const phys::Proxy& b, PairKind kind);
    void PlanCalls();
    void MakeCalls();

    float cellSize_ = 0.0f;
    int separationPasses_ = 4;
    int64_t stepCount_ = 0;
    StepStats stats_;

    // Per-step storage, kept between steps.
    std::vector<Body> bodies_;
    std::vector<int32_t> nextInBody_;
    std::vector<Candidate> candidates_;
    phys::BroadphaseGrid solidGrid_;
    // The reach of each collider with a body, for the settled circles' search.
    std::vector<Aabb> bodyReach_;
    std::vector<uint32_t> bodyMembers_;
    phys::BroadphaseGrid bodyGrid_;
    std::vector<PairRecord> current_;
    std::vector<PairRecord> previous_;
    std::vector<OrderKey> currentOrder_;
    std::vector<OrderKey> previousOrder_;
    phys::PairTable previousTable_;
    std::vector<Call> calls_;
};

} // namespace engine
