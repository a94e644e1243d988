#pragma once

// Ends the bullet once its counted life exceeds boundaryTime. The count grows
// by the scaled frame time, so it stands still while the game clock does.
// From its first frame the bullet motion system counts it, in this class's
// place in the frame.

#include <cstdint>

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/Serialize.h"
#include "game/Bullets/SelfDestroyConditions.h"
#include "game/Common.h"

namespace game {

class BulletMotionSystem;

class SelfExpBulletByTime : public SelfDestroyConditions {
    ENGINE_COMPONENT(SelfExpBulletByTime)
public:
    float boundaryTime = 2.0f;
    float curTime = 0.0f;

    // While the bullet motion system counts the time, its count is the one.
    float CurTime() const;
    // Stores the value; above boundaryTime the bullet ends.
    void SetCurTime(float value);
    void SetRequiredData(float boundary);

    template <class V>
    void Fields(V& v)
    {
        v("boundaryTime", boundaryTime, Ranges::Delay);
    }

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BulletMotionSystem;
    void JoinMotion();
    void LeaveMotion();

    // Not copied: a copy joins on its own first frame.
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
