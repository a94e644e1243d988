#pragma once

// Ends the bullet in any frame in which no live enemy is registered in the level.

#include "game/Bullets/SelfDestroyConditions.h"
#include "game/Common.h"

namespace game {

class SelfExpBulletByNoTarget : public SelfDestroyConditions {
    ENGINE_COMPONENT(SelfExpBulletByNoTarget)

protected:
    void Update() override;
};

} // namespace game
