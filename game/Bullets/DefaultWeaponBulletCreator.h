#pragma once

// The builder every shooter uses: the fixed sequence alone, every hook empty.
// One builder serves one bullet.

#include "game/Bullets/BulletCreator.h"
#include "game/Common.h"

namespace game {

class DefaultWeaponBulletCreator final : public BulletCreator {
public:
    using BulletCreator::SetSelfDestroyConditions;

    void SetMovement() override {}
    void SetExpConditions() override {}
    void SetSelfDestroyConditions() override {}
};

} // namespace game
