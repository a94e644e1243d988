#pragma once

// The one place that sets the engine's global time scale. Pausing panels stop
// the clock on open and start it on close; a close always restores 1, so the
// pause is a single flag, not a count: the first pausing screen to close
// resumes the game even while another is still open.

#include "game/Common.h"
#include "game/Utils/Singleton.h"

namespace game {

class TimeManager : public Singleton<TimeManager> {
    ENGINE_COMPONENT(TimeManager)
    TimeManager() = default;

    // A negative or non-finite scale is refused with an error line and the
    // scale stays as it was. Takes effect from the next frame on.
    void SetTimeScale(float scale);
    // Scale 0: every scaled wait and clock stands still; per-frame steps still run.
    void StopTime();
    // Scale 1.
    void StartTime();
};

} // namespace game
