#pragma once

// Counts events of one kind (bounces of the bouncing module); the bullet ends
// when the count falls below 0, so a count of n survives n events.

#include "engine/assets/Serialize.h"
#include "game/Bullets/SelfDestroyConditions.h"
#include "game/Bullets/SelfDestroyDatas.h"
#include "game/Common.h"

namespace game {

class SelfExpBulletByCounter : public SelfDestroyConditions {
    ENGINE_COMPONENT(SelfExpBulletByCounter)
public:
    int count = 0;
    SelfDestroyDatas::CounterTypes counterType = SelfDestroyDatas::CounterTypes::Bounce;

    int Count() const { return count; }
    // Stores the value; below 0 the bullet ends.
    void SetCount(int value);
    void SetRequiredData(int value) { SetCount(value); }
    // One event of kind CounterType; other kinds are not counted.
    void CountDown(SelfDestroyDatas::CounterTypes CounterType);

    template <class V>
    void Fields(V& v)
    {
        v("count", count, AtLeast(0));
        v("counterType", counterType);
    }
};

} // namespace game
