#pragma once

// Base of the trap spawners: while Spawning is on, UpdateTraps runs every
// frame (the base does nothing). StartSpawn and EndSpawn switch it; nothing in
// the game calls them: a stage binds them to its clip events (AnimationEvents
// answers "StartSpawn" and "EndSpawn").
//
// In a template: { "type": "TrapController" }

#include "engine/core/Behaviour.h"
#include "game/Common.h"

namespace game {

class TrapController : public Behaviour {
    ENGINE_COMPONENT(TrapController)
public:
    TrapController() = default;
    TrapController(const TrapController& other) : Behaviour(other) {}

    bool Spawning = false;

    virtual void StartSpawn();
    virtual void EndSpawn();
    virtual void UpdateTraps() {}

    template <class V>
    void Fields(V& v)
    {
    }

protected:
    void Awake() override;
    void Update() override;
};

} // namespace game
