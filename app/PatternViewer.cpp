/*
 * Fires one shooter configuration at a fixed interval and sets up the characters around it.
 * SetConfig builds the shooter and names the viewer as its owner, and Update then calls Shoot
 * whenever the interval has passed. Each ViewerTarget hands its character to the LevelManager as
 * player or enemy and may circle its starting point.
 */
#include "app/PatternViewer.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/Managers/LevelManager.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/ShooterConfig.h"

namespace app {

REGISTER_COMPONENT(PatternViewer);
REGISTER_COMPONENT(ViewerTarget);

void PatternViewer::SetConfig(std::shared_ptr<const game::ShooterConfig> config)
{
    config_ = std::move(config);
    shooter_ = config_ ? config_->InitializeShooter() : nullptr;
    if (shooter_) {
        shooter_->iShooterOwner = this;
    }
    firstShot_ = true;
}

void PatternViewer::Shoot()
{
    if (shooter_) {
        shooter_->shooterAttack();
    }
}

void PatternViewer::Update()
{
    sinceShot_ += engine::Time::DeltaTime();
    // The first update after SetConfig shoots at once; the timer then restarts from zero, dropping
    // any overshoot.
    if (firstShot_ || sinceShot_ >= FireInterval) {
        firstShot_ = false;
        sinceShot_ = 0.0f;
        Shoot();
    }
}

void ViewerTarget::Start()
{
    centre_ = transform().Position();
    game::Character* character = GetComponent<game::Character>();
    game::LevelManager* level = game::LevelManager::Instance();
    if (character == nullptr || level == nullptr) {
        return;
    }
    if (character->Team == game::Character::CharacterTeam::Player) {
        level->CurrentPlayer = character;
    } else {
        level->RegisterEnemy(character);
    }
}

void ViewerTarget::Update()
{
    if (OrbitRadius <= 0.0f) {
        return;
    }
    // At the default 20 degrees per second a full circle takes 18 seconds.
    angle_ += OrbitSpeed * engine::Time::DeltaTime();
    const float rad = angle_ * engine::Mathf::Deg2Rad;
    transform().SetPosition(centre_ + engine::Vector3(std::cos(rad), std::sin(rad), 0.0f) * OrbitRadius);
}

} // namespace app
