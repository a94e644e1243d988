#pragma once

// Plug-in point for the engine's subsystems (input, physics, camera, render,
// audio). The world calls each hook at its place in the frame (see World.h),
// systems in the order they were added.

namespace engine {

class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;

    // Step 2: poll devices, route pointer events.
    virtual void Input() {}
    // Step 4, once per fixed step after every FixedUpdate: integrate, then
    // trigger and collision calls.
    virtual void PhysicsStep(float fixedDeltaTime) {}
    // Step 7, after every LateUpdate: camera rig, then world-anchored UI.
    virtual void LateFrame() {}
    // Step 8.
    virtual void Render() {}
    // Step 9, after destroys and a scene load took effect.
    virtual void EndFrame() {}

    World* GetWorld() const { return world_; }

private:
    friend class World;
    World* world_ = nullptr;
};

} // namespace engine
