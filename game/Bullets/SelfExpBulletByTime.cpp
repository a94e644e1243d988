/*
 * Each frame adds its delta time through SetCurTime, which stores the sum before a strict test, so
 * reaching exactly boundaryTime does not end the bullet.
 */
#include "game/Bullets/SelfExpBulletByTime.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace game {

REGISTER_COMPONENT(SelfExpBulletByTime);

void SelfExpBulletByTime::SetCurTime(float value)
{
    curTime = value;
    if (curTime > boundaryTime) {
        SelfExp();
    }
}

void SelfExpBulletByTime::Update()
{
    SetCurTime(curTime + Time::DeltaTime());
}

} // namespace game
