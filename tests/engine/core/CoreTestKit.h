#pragma once

// Shared helpers for the scene-model tests: a journal of calls and a probe
// behaviour that writes every lifecycle call into it as "<object>.<Step>".

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace core_test {

using namespace engine;

struct Journal {
    std::vector<std::string> lines;

    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
    // Position of the first matching line, or -1.
    int IndexOf(const std::string& line) const
    {
        const auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }
};

inline Journal& J()
{
    static Journal journal;
    return journal;
}

class Probe : public Behaviour {
    ENGINE_COMPONENT(Probe)

    using Hook = std::function<void(Probe&)>;
    Hook onAwake, onEnable, onStart, onUpdate, onFixed, onLate, onDisable, onDestroy;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void FixedUpdate() override { Note("FixedUpdate", onFixed); }
    void LateUpdate() override { Note("LateUpdate", onLate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationQuit() override { Note("OnApplicationQuit", {}); }
    void OnTriggerEnter(GameObject& other) override { J().Add(gameObject().name + ".OnTriggerEnter " + other.name); }

private:
    void Note(const char* step, const Hook& hook)
    {
        J().Add(gameObject().name + "." + step);
        if (hook) {
            hook(*this);
        }
    }
};

// Records only the lifecycle steps that matter for creation, without the per-frame noise.
class Quiet : public Behaviour {
    ENGINE_COMPONENT(Quiet)
};

// A fresh world and journal per test.
class CoreTest : public ::testing::Test {
protected:
    CoreTest() { J().Clear(); }
    ~CoreTest() override { J().Clear(); }

    // One 0.02 s frame, exactly one fixed step.
    void Frame() { world.Tick(0.02f); }

    GameObject* MakeProbe(const std::string& name, Probe** probe = nullptr, Transform* parent = nullptr)
    {
        GameObject* go = GameObject::Create(name, parent);
        Probe* p = go->AddComponent<Probe>();
        if (probe != nullptr) {
            *probe = p;
        }
        return go;
    }

    World world;
};

} // namespace core_test
