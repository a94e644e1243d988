#pragma once

// One self-destroy record of a shooter configuration: which end condition the
// assembly gives each bullet, with the values that condition takes.

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/Serialize.h"
#include "game/Common.h"

namespace game {

struct SelfDestroyDatas {
    enum class SelfDestroyType {
        SelfDestroyByTime = 0,
        SelfDestroyByDistance = 1,
        SelfDestroyByScreenSpace = 2, // gives the hub and nothing else
        SelfDestroyByCounter = 3,
        SelfDestroyByHit = 4,
        SelfDestroyByNoTarget = 5,
        SelfDestroyByReachTarget = 6,
    };
    friend ENGINE_ENUM_NAMES(SelfDestroyType, SelfDestroyByTime, SelfDestroyByDistance, SelfDestroyByScreenSpace,
                             SelfDestroyByCounter, SelfDestroyByHit, SelfDestroyByNoTarget, SelfDestroyByReachTarget)

    // What a counter condition counts.
    enum class CounterTypes {
        Bounce = 0,
    };
    friend ENGINE_ENUM_NAMES(CounterTypes, Bounce)

    SelfDestroyType selfDestroyTypes = SelfDestroyType::SelfDestroyByTime;
    float SelfDestroyTime = 0.0f;     // seconds of life, SelfDestroyByTime
    float SelfDestroyDistance = 0.0f; // world units of travel, SelfDestroyByDistance
    CounterTypes counterType = CounterTypes::Bounce;
    // Counted events the bullet survives. A negative count would end the bullet
    // before its hub is linked, so it is refused.
    int count = 0;
    float ReachTargetDistance = 0.0f; // arrival radius, SelfDestroyByReachTarget

    template <class V>
    void Fields(V& v)
    {
        v("selfDestroyTypes", selfDestroyTypes);
        v("SelfDestroyTime", SelfDestroyTime, Ranges::Delay);
        v("SelfDestroyDistance", SelfDestroyDistance, AtLeast(0));
        v("counterType", counterType);
        v("count", count, AtLeast(0));
        v("ReachTargetDistance", ReachTargetDistance, AtLeast(0));
    }
};

} // namespace game
