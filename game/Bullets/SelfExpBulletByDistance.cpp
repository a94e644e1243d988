#include "game/Bullets/SelfExpBulletByDistance.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/SpecialBullets/Laser.h"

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
    // A laser's beam takes boundaryDistance as its length.
    if (Laser* const beam = _laser.Get()) beam->Distance = boundaryDistance;
}

} // namespace game
