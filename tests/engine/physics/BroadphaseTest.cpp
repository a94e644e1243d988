// The grid must find exactly the pairs an all-pairs check finds, whatever the
// cell size: crowded fields, big colliders that span many cells, far-away
// strays and layers switched off.

#include <set>
#include <utility>

#include "PhysicsTestKit.h"
#include "engine/math/Random.h"

namespace physics_test {
namespace {

// The pointers are borrowed, so an entry is only good until its object has been destroyed and the
// tick that does it has ended. hasBody repeats what Make was asked for, because a pair without any
// body is not expected to report.
struct Member {
    GameObject* object = nullptr;
    Collider* collider = nullptr;
    bool hasBody = false;
};

// Populate fills the field and lists it in members, Expected works out the touching pairs by brute
// force, and Reported reads the pairs back from the journal. Both results hold each pair in both
// orders, so they compare directly.
class Broadphase : public PhysicsTest {
protected:
    // Appends 444 members (400 + 40 + 3 + 1) without clearing the list, so callers clear it first.
    // The fixed seed makes a failing field repeatable. It also leaves layers 1 and 2 ignoring each
    // other.
    void Populate(uint32_t seed)
    {
        Random::InitState(seed);
        // A crowd of small static triggers (bullets).
        for (int i = 0; i < 400; ++i) {
            GameObject* go = Make("T" + std::to_string(i), {Random::Range(-10.0f, 10.0f), Random::Range(-10.0f, 10.0f), 0});
            go->layer = Random::Range(0, 3);
            Add(go, Circle(go, Random::Range(0.05f, 0.4f), true), false);
        }
        // Kinematic bodies of every shape, turned, half of them triggers.
        for (int i = 0; i < 40; ++i) {
            GameObject* go = Make("B" + std::to_string(i), {Random::Range(-10.0f, 10.0f), Random::Range(-10.0f, 10.0f), 0},
                                  Body::Kinematic);
            go->transform().SetRotation(Quaternion::Euler(0, 0, Random::Range(0.0f, 360.0f)));
            go->layer = Random::Range(0, 3);
            // Parity picks the trigger flag and i % 3 the shape, so each shape occurs both ways: i
            // = 0 is a trigger circle, i = 3 a solid one. Capsule direction follows parity too: i
            // = 2 is a trigger along Y, i = 5 a solid along X.
            const bool trigger = i % 2 == 0;
            Collider* c = nullptr;
            switch (i % 3) {
            case 0: c = Circle(go, Random::Range(0.2f, 1.5f), trigger); break;
            case 1: c = Box(go, {Random::Range(0.2f, 3.0f), Random::Range(0.2f, 3.0f)}, trigger); break;
            default:
                c = Capsule(go, Random::Range(0.1f, 0.6f), Random::Range(0.5f, 4.0f),
                            i % 2 ? CapsuleDirection::X : CapsuleDirection::Y, trigger);
                break;
            }
            Add(go, c, true);
        }
        // Big static walls across many cells, and a stray far away.
        for (int i = 0; i < 3; ++i) {
            // The walls lie at y = -9, 0 and 9. Being solid and without a body, they can only pair
            // with a member that is both a trigger and a body.
            GameObject* go = Make("W" + std::to_string(i), {0, -9.0f + 9.0f * static_cast<float>(i), 0});
            Add(go, Box(go, {30.0f, 0.5f}), false);
        }
        // At a cell size of 0.05 this lies 2e8 cells from the origin along each axis, far too many
        // for a grid that stores the whole extent.
        GameObject* stray = Make("Stray", {1e7f, 1e7f, 0}, Body::Kinematic);
        Add(stray, Circle(stray, 1.0f, true), true);
        Physics::IgnoreLayerCollision(1, 2);
    }

    void Add(GameObject* go, Collider* c, bool body) { members.push_back({go, c, body}); }

    // Call it after the step and before anything is destroyed, since it reads the live shapes. No
    // body here has a velocity, so those are still the shapes the step tested.
    std::set<std::pair<std::string, std::string>> Expected() const
    {
        std::set<std::pair<std::string, std::string>> out;
        for (std::size_t i = 0; i < members.size(); ++i) {
            for (std::size_t j = i + 1; j < members.size(); ++j) {
                const Member& a = members[i];
                const Member& b = members[j];
                const bool trigger = a.collider->IsTrigger() || b.collider->IsTrigger();
                // Two overlapping bullets are both triggers but neither has a body, so they are
                // skipped.
                if (!trigger || !(a.hasBody || b.hasBody)) continue;
                if (Physics::GetIgnoreLayerCollision(a.object->layer, b.object->layer)) continue;
                if (!phys::ShapesTouch(a.collider->CurrentShape(), b.collider->CurrentShape(), 0.0f)) continue;
                // Both objects carry a probe, and each side logs the other.
                out.insert({a.object->name, b.object->name});
                out.insert({b.object->name, a.object->name});
            }
        }
        return out;
    }

    std::set<std::pair<std::string, std::string>> Reported() const
    {
        std::set<std::pair<std::string, std::string>> out;
        for (const std::string& line : J().lines) {
            // The marker is 7 characters long: "T3.Enter B5" splits into "T3" and "B5".
            const std::size_t dot = line.find(".Enter ");
            if (dot == std::string::npos) continue;
            out.insert({line.substr(0, dot), line.substr(dot + 7)});
        }
        return out;
    }

    std::vector<Member> members;
};

TEST_F(Broadphase, FindsExactlyTheTouchingPairsAtAnyCellSize)
{
    // The sizes run from the smallest bullet radius, 0.05, to cells five times as wide as the
    // 20-unit field.
    for (const float cell : {0.0f, 0.05f, 0.7f, 4.0f, 100.0f}) {
        SCOPED_TRACE(cell);
        J().Clear();
        members.clear();
        Populate(1234);
        ASSERT_TRUE(physics->SetCellSize(cell));
        Step();
        const auto expected = Expected();
        // Keeps the comparison below from passing on two nearly empty sets.
        EXPECT_GT(expected.size(), 100u);
        EXPECT_EQ(Reported(), expected);
        EXPECT_EQ(physics->LastStep().colliders, static_cast<int>(members.size()));
        // Destruction waits for the end of a tick, so the extra step removes this round's objects
        // before the next round makes new ones with the same names.
        for (const Member& m : members) Destroy(m.object);
        Step();
        Physics::ResetLayerCollisions();
    }
}

TEST_F(Broadphase, AStepAfterTheFieldMovedStillAgrees)
{
    members.clear();
    Populate(99);
    Step();
    // Move every body a little and step again: the exits and enters together
    // leave exactly the new touching set.
    for (const Member& m : members) {
        // Only bodies move; the bullets and walls stay, so some old pairs part and new ones form.
        if (m.hasBody) m.object->transform().SetPosition(m.object->transform().Position() + Vector3(0.7f, -0.3f, 0));
    }
    J().Clear();
    Step();
    // A pair that starts touching logs its stay in the same step as its enter, and a parted pair
    // logs only an exit. The stays alone are therefore the full current set.
    std::set<std::pair<std::string, std::string>> stays;
    for (const std::string& line : J().lines) {
        const std::size_t dot = line.find(".Stay ");
        if (dot != std::string::npos) stays.insert({line.substr(0, dot), line.substr(dot + 6)});
    }
    EXPECT_EQ(stays, Expected());
}

} // namespace
} // namespace physics_test
