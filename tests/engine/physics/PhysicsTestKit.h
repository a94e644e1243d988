/*
 * Runs each test in its own world and turns the physics calls made during a step into lines of
 * text that can be compared. A test builds objects with Make, gives them colliders with Circle,
 * Box or Capsule, then advances time with Step or Steps. Each ContactProbe writes to the one
 * journal behind J() and then runs the test's hook, if set. The journal, the layer table and
 * gravity outlive a test, so the fixture resets them.
 */
#pragma once

// Shared helpers for the physics tests: a world with a physics system, a
// probe behaviour that writes every physics call into a journal as
// "<object>.<Call> <other>", and makers for objects with colliders.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Lines stand in the order the calls arrived, so tests can compare the whole vector to check order
// as well as content.
struct Journal {
    std::vector<std::string> lines;

    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
    // Matches whole lines: "A.Collision B" does not count "A.Collision B2".
    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
    bool Has(const std::string& line) const { return Count(line) > 0; }
};

// A static local of an inline function is a single object across all the test sources, so probes
// and tests share it.
inline Journal& J()
{
    static Journal journal;
    return journal;
}

// Records the physics calls its object receives; hooks run after the record.
class ContactProbe : public Behaviour {
    ENGINE_COMPONENT(ContactProbe)

    using Hook = std::function<void(ContactProbe& self, GameObject& other)>;
    Hook onEnter, onStay, onExit, onCollision;

    void OnTriggerEnter(GameObject& other) override { Note("Enter", other, onEnter); }
    void OnTriggerStay(GameObject& other) override { Note("Stay", other, onStay); }
    void OnTriggerExit(GameObject& other) override { Note("Exit", other, onExit); }
    void OnCollisionEnter(GameObject& other) override { Note("Collision", other, onCollision); }

private:
    // Records before the hook runs, so the line is kept even if the hook throws or destroys
    // something.
    void Note(const char* call, GameObject& other, const Hook& hook)
    {
        J().Add(gameObject().name + "." + call + " " + other.name);
        // Hooks may be unset or put back to nullptr, and calling an empty std::function would
        // throw.
        if (hook) hook(*this, other);
    }
};

// None gives an object without a Rigidbody, which makes its colliders static.
enum class Body { None, Kinematic, Dynamic };

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest()
    {
        J().Clear();
        // The world owns the system; the returned pointer is only borrowed.
        physics = world.AddSystem(std::make_unique<PhysicsSystem>());
    }
    // Runs while the world still exists, as members are destroyed after this body.
    ~PhysicsTest() override
    {
        J().Clear();
        Physics::ResetLayerCollisions();
        Physics::SetGravity({0.0f, -9.81f, 0.0f});
    }

    // One 0.02 s frame: exactly one physics step (at time scale 1).
    void Step() { world.Tick(0.02f); }
    // Ticks n separate frames, so a destroy requested in one step has taken effect before the
    // next. A single long tick would run several steps in one frame.
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i) Step();
    }

    // The body is in place before any collider is added. Without a probe the object still
    // simulates but logs nothing of its own.
    GameObject* Make(const std::string& name, Vector3 position, Body body = Body::None, bool probe = true)
    {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        if (body != Body::None) {
            Rigidbody* rb = go->AddComponent<Rigidbody>();
            rb->SetIsKinematic(body == Body::Kinematic);
        }
        if (probe) go->AddComponent<ContactProbe>();
        return go;
    }
    SphereCollider* Circle(GameObject* go, float radius, bool trigger = false)
    {
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    BoxCollider* Box(GameObject* go, Vector2 size, bool trigger = false)
    {
        auto* c = go->AddComponent<BoxCollider>();
        // The depth is always 1, so a size of {1, 2} is stored as (1, 2, 1).
        c->SetSize(Vector3(size.x, size.y, 1.0f));
        c->SetIsTrigger(trigger);
        return c;
    }
    // The height is the full length, rounded ends included: radius 0.5 and height 2 along X reach
    // 1 unit to each side of the centre.
    CapsuleCollider* Capsule(GameObject* go, float radius, float height, CapsuleDirection dir, bool trigger = false)
    {
        auto* c = go->AddComponent<CapsuleCollider>();
        c->SetRadius(radius);
        c->SetHeight(height);
        c->SetDirection(dir);
        c->SetIsTrigger(trigger);
        return c;
    }

    World world;
    PhysicsSystem* physics = nullptr;
};

} // namespace physics_test
