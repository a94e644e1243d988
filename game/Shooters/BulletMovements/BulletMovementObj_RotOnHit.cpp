/*
 * Acts on hits instead of frames: OnHitEnemy turns the bullet about its own Z axis, on top of
 * whatever heading it has by then.
 */
#include "game/Shooters/BulletMovements/BulletMovementObj_RotOnHit.h"

#include "engine/math/Random.h"

namespace game {

REGISTER_ASSET_KIND(BulletMovementObj, BulletMovementObj_RotOnHit, "RotOnHit");

std::shared_ptr<BulletMovementInstance> BulletMovementObj_RotOnHit::bulletMovementInstance() const
{
    return std::make_shared<BulletMovementObj_RotOnHitInstance>(*this);
}

BulletMovementObj_RotOnHitInstance::BulletMovementObj_RotOnHitInstance(const BulletMovementObj& obj)
    : BulletMovementInstance(obj), MoveObj(dynamic_cast<const BulletMovementObj_RotOnHit*>(&obj))
{
}

void BulletMovementObj_RotOnHitInstance::Update() { BulletMovementInstance::Update(); }

void BulletMovementObj_RotOnHitInstance::OnHitEnemy()
{
    Transform* const bullet = bulletTrans.Get();
    if (bullet == nullptr) return;
    // The upper bound is left out, so 360, which would repeat 0, is not drawn. A draw of 0 leaves
    // the heading unchanged.
    bullet->Rotate(Vector3::Forward(), static_cast<float>(Random::Range(0, 360)), Space::Self);
}

} // namespace game
