#pragma once

// Ends the bullet once the distance it reported moving exceeds
// boundaryDistance. It listens after every IBulletMove listener, so the
// distance-triggered sub-shots of the same notice go off first. On a laser it
// sets the beam's length instead and never ends it.

#include "engine/assets/Serialize.h"
#include "game/Bullets/SelfDestroyConditions.h"
#include "game/Common.h"
#include "game/Shooters/SubShooters/IBulletLateMove.h"

namespace game {

class SelfExpBulletByDistance : public SelfDestroyConditions, public IBulletLateMove {
    ENGINE_COMPONENT(SelfExpBulletByDistance)
public:
    float boundaryDistance = 3.0f;
    float curDistance = 0.0f;

    float CurDistance() const { return curDistance; }
    // Stores the value; above boundaryDistance a bullet that is no laser ends.
    void SetCurDistance(float value);
    void SetRequiredData(float distance) { boundaryDistance = distance; }

    void OnBulletMoveTo(float Dis, Vector3 Pos) override;
    void OnInit() override;

    template <class V>
    void Fields(V& v)
    {
        v("boundaryDistance", boundaryDistance, AtLeast(0));
    }
};

} // namespace game
