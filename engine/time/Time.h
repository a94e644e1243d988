#pragma once

// Game-facing clock reads. Everything here reads the current TimeState (the world's).

#include <cstdint>

namespace engine {

struct Time {
    // Scaled seconds of this frame; inside a fixed step, FixedDeltaTime().
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Scaled game clock: stops while the time scale is 0.
    static float TimeSinceStart();
    // Real seconds since start, unaffected by the time scale.
    static float UnscaledTime();
    static float RealtimeSinceStartup();
    static float TimeScale();
    // Refuses negative and non-finite scales with an error line. The scale lives in the
    // world's clock, so it survives scene loads.
    static bool SetTimeScale(float scale);
    static float FixedDeltaTime();
    static int64_t FrameCount();
    static bool InFixedStep();
};

} // namespace engine
