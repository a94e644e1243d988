/*
 * Reads the speed and the heading anew in each Update, so both a changed shooter chain and a turn
 * made by another movement show in the next step.
 */
#include "game/Shooters/BulletMovements/BulletMovement_ForwardObj.h"

#include "engine/time/Time.h"
#include "game/Shooters/Shooter.h"

namespace game {

REGISTER_ASSET_KIND(BulletMovementObj, BulletMovement_ForwardObj, "Forward");

std::shared_ptr<BulletMovementInstance> BulletMovement_ForwardObj::bulletMovementInstance() const
{
    return std::make_shared<BulletMovement_ForwardObjInstance>(*this);
}

BulletMovement_ForwardObjInstance::BulletMovement_ForwardObjInstance(const BulletMovementObj& obj)
    : BulletMovementInstance(obj), ForwardObj(dynamic_cast<const BulletMovement_ForwardObj*>(&obj))
{
}

void BulletMovement_ForwardObjInstance::Update()
{
    BulletMovementInstance::Update();
    Transform* const bullet = bulletTrans.Get();
    if (bullet == nullptr || ForwardObj == nullptr || _shooter == nullptr) return;
    const Processer<float>* const chain = _shooter->BulletSpeedProcessor.get();
    // The chain starts from the asset's Speed each time, not from the last result, so modifiers do
    // not pile up over frames. A shooter without a chain gives the plain Speed: 6 moves the bullet
    // 0.6 in a 0.1 s frame.
    const float speed = chain != nullptr ? chain->ProcessData(ForwardObj->Speed) : ForwardObj->Speed;
    forward = bullet->Up();
    bullet->Translate(forward * (speed * Time::DeltaTime()), Space::World);
}

} // namespace game
