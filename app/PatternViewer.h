#pragma once
// The pattern viewer: fires one shooter configuration again and again from the centre of an
// empty arena with a few dummy targets, so a designer can watch a pattern in flight.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "game/Characters/Character.h"
#include "game/Shooters/IShooterOwner.h"

namespace game {
class Shooter;
class ShooterConfig;
}

namespace app {

class PatternViewer final : public engine::Behaviour, public game::IShooterOwner {
    ENGINE_COMPONENT(PatternViewer)
public:
    // Seconds between shots.
    float FireInterval = 2.0f;

    template <class V>
    void Fields(V& v)
    {
        v("FireInterval", FireInterval, engine::Above(0.0f));
    }

    // The configuration to fire (loaded and checked by the caller).
    void SetConfig(std::shared_ptr<const game::ShooterConfig> config);

    engine::Vector3 GetSpawnPoint() override { return transform().Position(); }
    void Shoot() override;
    engine::Behaviour* ShootOwner() override { return this; }

    void Update() override;

private:
    std::shared_ptr<const game::ShooterConfig> config_;
    std::shared_ptr<game::Shooter> shooter_;
    float sinceShot_ = 0.0f;
    bool firstShot_ = true;
};

// A target that stands in for the player or an enemy: it registers with the level and
// drifts on a slow circle so tracing patterns have something to follow.
class ViewerTarget final : public engine::Behaviour {
    ENGINE_COMPONENT(ViewerTarget)
public:
    float OrbitRadius = 0.0f;
    float OrbitSpeed = 20.0f; // degrees per second

    template <class V>
    void Fields(V& v)
    {
        v("OrbitRadius", OrbitRadius, engine::AtLeast(0.0f));
        v("OrbitSpeed", OrbitSpeed);
    }

    void Start() override;
    void Update() override;

private:
    engine::Vector3 centre_;
    float angle_ = 0.0f;
};

} // namespace app
