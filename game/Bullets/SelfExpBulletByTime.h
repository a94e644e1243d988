#pragma once

// Ends the bullet once its counted life exceeds boundaryTime. The count grows
// by the scaled frame time, so it stands still while the game clock does.

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/Serialize.h"
#include "game/Bullets/SelfDestroyConditions.h"
#include "game/Common.h"

namespace game {

class SelfExpBulletByTime : public SelfDestroyConditions {
    ENGINE_COMPONENT(SelfExpBulletByTime)
public:
    float boundaryTime = 2.0f;
    float curTime = 0.0f;

    float CurTime() const { return curTime; }
    // Stores the value; above boundaryTime the bullet ends.
    void SetCurTime(float value);
    void SetRequiredData(float boundary) { boundaryTime = boundary; }

    template <class V>
    void Fields(V& v)
    {
        v("boundaryTime", boundaryTime, Ranges::Delay);
    }

protected:
    void Update() override;
};

} // namespace game
