/*
 * Each function fills a fresh SelfDestroyDatas with one condition type and, for the time, distance
 * and counter kinds, the single number that goes with it, then returns the record by value. The
 * other fields keep what the default construction gave them, so selfDestroyTypes tells which
 * number is meant.
 */
#include "game/Bullets/SelfDestroyOptions.h"

namespace game {

SelfDestroyDatas SelfDestroyOptions::selfDestroyByTime(float time)
{
    SelfDestroyDatas data;
    data.selfDestroyTypes = SelfDestroyDatas::SelfDestroyType::SelfDestroyByTime;
    data.SelfDestroyTime = time;
    return data;
}

SelfDestroyDatas SelfDestroyOptions::selfDestroyByDistance(float distance, float speed)
{
    SelfDestroyDatas data;
    data.selfDestroyTypes = SelfDestroyDatas::SelfDestroyType::SelfDestroyByDistance;
    data.SelfDestroyDistance = distance;
    return data;
}

SelfDestroyDatas SelfDestroyOptions::selfDestroyByCounter(int count)
{
    SelfDestroyDatas data;
    data.selfDestroyTypes = SelfDestroyDatas::SelfDestroyType::SelfDestroyByCounter;
    data.count = count;
    return data;
}

SelfDestroyDatas SelfDestroyOptions::selfDestroyByHitEnemy(bool selfDestroyOnHit)
{
    SelfDestroyDatas data;
    data.selfDestroyTypes = SelfDestroyDatas::SelfDestroyType::SelfDestroyByHit;
    return data;
}

} // namespace game
