/*
 * Two paths lead to SelfExp: a call to ReachTarget, or the per-frame distance test against the
 * movement controller that OnInit looks up.
 */
#include "game/Bullets/SelfExpBulletReachTarget.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/Shooters/BulletMovementController.h"

namespace game {

REGISTER_COMPONENT(SelfExpBulletReachTarget);

void SelfExpBulletReachTarget::OnInit()
{
    SelfDestroyConditions::OnInit();
    controller = Ref<BulletMovementController>(GetComponent<BulletMovementController>());
}

void SelfExpBulletReachTarget::ReachTarget()
{
    SelfExp();
}

void SelfExpBulletReachTarget::Update()
{
    const BulletMovementController* const mover = controller.Get();
    if (mover == nullptr) {
        return;
    }
    // The test is strict, so with Distance at its default of 0 it never passes and only
    // ReachTarget ends the bullet.
    if (Vector3::Distance(transform().Position(), mover->TargetPosition) < Distance) {
        SelfExp();
    }
}

} // namespace game
