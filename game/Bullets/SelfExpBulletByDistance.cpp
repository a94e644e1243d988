/*
 * Adds up the distance its bullet reports and asks for the end past boundaryDistance. While
 * motion_.index is 0 or more, the batch entry holds the running count and curDistance may lag
 * behind it.
 */
#include "game/Bullets/SelfExpBulletByDistance.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/Bullets/BulletMotionSystem.h"
#include "game/SpecialBullets/Laser.h"

namespace game {

REGISTER_COMPONENT(SelfExpBulletByDistance);

float SelfExpBulletByDistance::CurDistance() const
{
    return motion_.index >= 0 ? motion_.system->DistanceOf(motion_.index) : curDistance;
}

void SelfExpBulletByDistance::SetCurDistance(float value)
{
    curDistance = value;
    if (motion_.index >= 0) motion_.system->SetDistance(motion_.index, value);
    // The comparison is strict: with a boundary of 10, a count of exactly 10 keeps the bullet and
    // 10.5 ends it.
    if (curDistance > boundaryDistance && !IsLaser) {
        SelfExp();
    }
}

void SelfExpBulletByDistance::OnBulletMoveTo(float Dis, Vector3 Pos)
{
    SetCurDistance(CurDistance() + Dis);
}

void SelfExpBulletByDistance::OnInit()
{
    SelfDestroyConditions::OnInit();
    // A laser's beam takes boundaryDistance as its length.
    if (Laser* const beam = _laser.Get()) beam->Distance = boundaryDistance;
}

void SelfExpBulletByDistance::OnDestroy()
{
    if (motion_.index >= 0) motion_.system->DropDistance(motion_.index);
    motion_.system = nullptr;
    motion_.index = -1;
}

void SelfExpBulletByDistance::JoinMotion(BulletMotionSystem* system, int32_t index)
{
    motion_.system = system;
    motion_.index = index;
}

void SelfExpBulletByDistance::LeaveMotion(float counted)
{
    // Takes over the batch's count, since CurDistance reads this field again once the index is -1.
    curDistance = counted;
    motion_.system = nullptr;
    motion_.index = -1;
}

} // namespace game
