/*
 * Each matching event goes through SetCount, so from count 1 the first leaves 0 and the second, at
 * -1, ends the bullet.
 */
#include "game/Bullets/SelfExpBulletByCounter.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

REGISTER_COMPONENT(SelfExpBulletByCounter);

void SelfExpBulletByCounter::SetCount(int value)
{
    count = value;
    if (count < 0) {
        SelfExp();
    }
}

void SelfExpBulletByCounter::CountDown(SelfDestroyDatas::CounterTypes CounterType)
{
    if (CounterType == counterType) {
        SetCount(count - 1);
    }
}

} // namespace game
