#pragma once

// Ends the bullet once the distance it reported moving exceeds
// boundaryDistance. It listens after every IBulletMove listener, so the
// distance-triggered sub-shots of the same notice go off first. On a laser it
// sets the beam's length instead and never ends it.

#include <cstdint>

#include "engine/assets/Serialize.h"
#include "game/Bullets/SelfDestroyConditions.h"
#include "game/Common.h"
#include "game/Shooters/SubShooters/IBulletLateMove.h"

namespace game {

class BulletMotionSystem;

class SelfExpBulletByDistance : public SelfDestroyConditions, public IBulletLateMove {
    ENGINE_COMPONENT(SelfExpBulletByDistance)
public:
    float boundaryDistance = 3.0f;
    float curDistance = 0.0f;

    // While the bullet motion system counts the distance, its count is the one.
    float CurDistance() const;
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

protected:
    void OnDestroy() override;

private:
    friend class BulletMotionSystem;
    // The motion system counts for it while it is its bullet's only move listener.
    void JoinMotion(BulletMotionSystem* system, int32_t index);
    void LeaveMotion(float counted);

    // Not copied: a copy is counted on its own.
    struct MotionEntry {
        MotionEntry() = default;
        MotionEntry(const MotionEntry&) : MotionEntry() {}
        MotionEntry& operator=(const MotionEntry&) = delete;

        BulletMotionSystem* system = nullptr;
        int32_t index = -1;
    };
    MotionEntry motion_;
};

} // namespace game
