#pragma once

// Ends the bullet when it comes nearer than Distance to its movement
// controller's target position, or at once when told it arrived. It ends the
// bullet without dealing damage.

#include "engine/assets/Serialize.h"
#include "engine/core/Ref.h"
#include "game/Bullets/IReachTarget.h"
#include "game/Bullets/SelfDestroyConditions.h"
#include "game/Common.h"
#include "game/Shooters/BulletMovementController.h"

namespace game {

class SelfExpBulletReachTarget : public SelfDestroyConditions, public IReachTarget {
    ENGINE_COMPONENT(SelfExpBulletReachTarget)
public:
    // Arrival radius in world units.
    float Distance = 0.0f;
    // The bullet's movement controller, found on the first frame.
    Ref<BulletMovementController> controller;

    void OnInit() override;
    void ReachTarget() override;

    template <class V>
    void Fields(V& v)
    {
        v("Distance", Distance, AtLeast(0));
        v("controller", controller);
    }

protected:
    void Update() override;
};

} // namespace game
