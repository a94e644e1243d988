/*
 * Measures how long a movement module has run on its bullet. Init must come before Update: without
 * its stamp, ExistTime would equal the whole game clock.
 */
#include "game/Shooters/BulletMovements/BulletMovementInstance.h"

#include "engine/time/Time.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"
#include "game/Shooters/Shooter.h"

namespace game {

BulletMovementInstance::BulletMovementInstance(const BulletMovementObj& obj) : Obj(&obj) {}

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
