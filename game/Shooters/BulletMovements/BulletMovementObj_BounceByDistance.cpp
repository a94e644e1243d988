/*
 * Turns a bullet back toward the player when it strays too far, changing its rotation but not its
 * position. Update refreshes the age and then calls Bounce, which does nothing without a current
 * player.
 */
#include "game/Shooters/BulletMovements/BulletMovementObj_BounceByDistance.h"

#include "engine/math/Random.h"
#include "game/Managers/LevelManager.h"
#include "game/Utils/BulletUtils.h"

namespace game {

REGISTER_ASSET_KIND(BulletMovementObj, BulletMovementObj_BounceByDistance, "BounceByDistance");

std::shared_ptr<BulletMovementInstance> BulletMovementObj_BounceByDistance::bulletMovementInstance() const
{
    return std::make_shared<BulletMovementObj_BounceByDistanceInstance>(*this);
}

BulletMovementObj_BounceByDistanceInstance::BulletMovementObj_BounceByDistanceInstance(const BulletMovementObj& obj)
    : BulletMovementInstance(obj), MoveObj(dynamic_cast<const BulletMovementObj_BounceByDistance*>(&obj))
{
}

void BulletMovementObj_BounceByDistanceInstance::Update()
{
    BulletMovementInstance::Update();
    Bounce();
}

void BulletMovementObj_BounceByDistanceInstance::Bounce()
{
    Transform* const bullet = bulletTrans.Get();
    const LevelManager* const level = Level();
    if (bullet == nullptr || MoveObj == nullptr || level == nullptr || !level->PlayerExist()) return;
    const Vector3 player = level->CurrentPlayer->transform().Position();
    // A bullet exactly at BounceDis is left alone.
    if (!(Vector3::Distance(bullet->Position(), player) > MoveObj->BounceDis)) return;
    // The aim is set afresh before the offset is added, so offsets from successive frames do not
    // pile up. With RandomAngleOffset at 30 the result lies within 30 degrees of the player's
    // direction.
    bullet->SetRotation(BulletUtils::GetBulletRot((player - bullet->Position()).Normalized()));
    const float offset = Random::Range(-MoveObj->RandomAngleOffset, MoveObj->RandomAngleOffset);
    bullet->Rotate(Vector3::Forward(), offset, Space::Self);
}

} // namespace game
