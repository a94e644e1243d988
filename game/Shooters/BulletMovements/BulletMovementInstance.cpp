/*
 * Keeps the age and player lookup that the movement kinds share. Init stamps the clock and Update
 * subtracts that stamp, so Init has to run first for ExistTime to mean the bullet's age.
 */
#include "game/Shooters/BulletMovements/BulletMovementInstance.h"

#include "engine/time/Time.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Managers/LevelManager.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"
#include "game/Shooters/Shooter.h"

namespace game {

BulletMovementInstance::BulletMovementInstance(const BulletMovementObj& obj) : Obj(&obj) {}

LevelManager* BulletMovementInstance::Level()
{
    static Ref<LevelManager> cached;
    // An empty reference falls through to the singleton, so a null result is never final: the next
    // call asks again.
    if (LevelManager* const level = cached.Get()) return level;
    LevelManager* const level = LevelManager::Instance();
    cached = level;
    return level;
}

PlayerWeapon* BulletMovementInstance::_playerWeapon() const
{
    const LevelManager* const level = Level();
    if (level == nullptr || !level->PlayerExist()) return nullptr;
    return level->CurrentPlayer->GetComponent<PlayerWeapon>();
}

void BulletMovementInstance::Init()
{
    StartTime = Time::TimeSinceStart();
    LastBounceTime = StartTime;
}

void BulletMovementInstance::Update()
{
    ExistTime = Time::TimeSinceStart() - StartTime;
}

void BulletMovementInstance::OnHitEnemy() {}

} // namespace game
