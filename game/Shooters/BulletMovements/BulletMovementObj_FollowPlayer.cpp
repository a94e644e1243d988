/*
 * Pins a bullet to the weapon's spawn point by overwriting its position on each Update. The age is
 * refreshed first, so it advances even when there is nothing to follow.
 */
#include "game/Shooters/BulletMovements/BulletMovementObj_FollowPlayer.h"

#include "game/Characters/PlayerWeapon.h"

namespace game {

REGISTER_ASSET_KIND(BulletMovementObj, BulletMovementObj_FollowPlayer, "FollowPlayer");

std::shared_ptr<BulletMovementInstance> BulletMovementObj_FollowPlayer::bulletMovementInstance() const
{
    return std::make_shared<BulletMovementObj_FollowPlayerInstance>(*this);
}

BulletMovementObj_FollowPlayerInstance::BulletMovementObj_FollowPlayerInstance(const BulletMovementObj& obj)
    : BulletMovementInstance(obj), MoveObj(dynamic_cast<const BulletMovementObj_FollowPlayer*>(&obj))
{
}

void BulletMovementObj_FollowPlayerInstance::Update()
{
    BulletMovementInstance::Update();
    Transform* const bullet = bulletTrans.Get();
    // Looked up on each call, so a changed player or weapon holder is followed from the next
    // Update.
    const PlayerWeapon* const weapon = _playerWeapon();
    if (bullet == nullptr || weapon == nullptr) return;
    if (const Transform* const spawnPoint = weapon->BulletSpawnPos.Get()) bullet->SetPosition(spawnPoint->Position());
}

} // namespace game
