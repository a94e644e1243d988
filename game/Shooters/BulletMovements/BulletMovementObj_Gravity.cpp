/*
 * Moves the bullet by a vertical speed that each instance keeps for itself. Init seeds YSpeed from
 * the asset, so it has to run before the first Update; each Update then lowers the speed and
 * shifts the bullet.
 */
#include "game/Shooters/BulletMovements/BulletMovementObj_Gravity.h"

#include "engine/time/Time.h"

namespace game {

REGISTER_ASSET_KIND(BulletMovementObj, BulletMovementObj_Gravity, "Gravity");

std::shared_ptr<BulletMovementInstance> BulletMovementObj_Gravity::bulletMovementInstance() const
{
    return std::make_shared<BulletMovementObj_GravityInstance>(*this);
}

BulletMovementObj_GravityInstance::BulletMovementObj_GravityInstance(const BulletMovementObj& obj)
    : BulletMovementInstance(obj), MoveObj(dynamic_cast<const BulletMovementObj_Gravity*>(&obj))
{
}

void BulletMovementObj_GravityInstance::Init()
{
    BulletMovementInstance::Init();
    YSpeed = MoveObj != nullptr ? MoveObj->StartYSpeed : 0.0f;
}

void BulletMovementObj_GravityInstance::Update()
{
    BulletMovementInstance::Update();
    Transform* const bullet = bulletTrans.Get();
    if (bullet == nullptr || MoveObj == nullptr) return;
    const float deltaTime = Time::DeltaTime();
    // The speed just updated carries the bullet this frame.
    YSpeed -= MoveObj->Gravity * deltaTime;
    // World space keeps the bullet's own turn from bending the fall. With StartYSpeed 6, Gravity 9
    // and a 0.1 s frame, the speed drops to 5.1 and the bullet rises 0.51.
    bullet->Translate(Vector3(0.0f, YSpeed * deltaTime, 0.0f), Space::World);
}

} // namespace game
