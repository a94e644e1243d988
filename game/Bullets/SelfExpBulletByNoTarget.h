#pragma once

// Ends the bullet in any frame in which no live enemy is registered in the level.

#include "engine/core/Ref.h"
#include "game/Bullets/SelfDestroyConditions.h"
#include "game/Common.h"

namespace game {

class LevelManager;

class SelfExpBulletByNoTarget : public SelfDestroyConditions {
    ENGINE_COMPONENT(SelfExpBulletByNoTarget)

protected:
    void Update() override;

private:
    // The registry, found once rather than asked for every frame.
    Ref<LevelManager> level_;
};

} // namespace game
