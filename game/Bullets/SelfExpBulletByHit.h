#pragma once

// Ends the bullet after each hit it deals (never a laser): it joins the
// bullet's hit event on its first frame and leaves it when it goes.

#include "engine/core/Ref.h"
#include "game/Bullets/Bullet.h"
#include "game/Bullets/SelfDestroyConditions.h"
#include "game/Common.h"

namespace game {

class SelfExpBulletByHit : public SelfDestroyConditions {
    ENGINE_COMPONENT(SelfExpBulletByHit)
public:
    SelfExpBulletByHit() = default;
    // A copy has joined nothing yet.
    SelfExpBulletByHit(const SelfExpBulletByHit& other) : SelfDestroyConditions(other) {}

    void OnInit() override;
    // Joined to the bullet's OnGiveDmgToTarget.
    void OnHitEnemy();

protected:
    void OnDestroy() override;

private:
    Ref<Bullet> joined_;
};

} // namespace game
