#include "game/Bullets/SelfExpBulletByDistance.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(SelfExpBulletByDistance);

void SelfExpBulletByDistance::SetCurDistance(float value)
{
    curDistance = value;
    if (curDistance > boundaryDistance && !IsLaser) {
        SelfExp();
    }
}

void SelfExpBulletByDistance::OnBulletMoveTo(float Dis, Vector3 Pos)
{
    SetCurDistance(curDistance + Dis);
}

void SelfExpBulletByDistance::OnInit()
{
    SelfDestroyConditions::OnInit();
    // A laser's beam takes boundaryDistance as its length once the laser kind exists.
}

} // namespace game
