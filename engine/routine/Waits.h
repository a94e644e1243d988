#pragma once

// What a routine can wait for: `co_await WaitForSeconds{0.5f};` and so on. Every wait
// ends at the earliest in the next frame's routine phase, never inside the yield.

#include <functional>

namespace engine {

// Scaled seconds: holds while the time scale is 0. A wait <= 0 resumes next frame.
struct WaitForSeconds {
    float seconds = 0.0f;
};

// Real seconds, unaffected by the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};

// Resumes in the first routine phase (from the next frame's on) where the predicate
// holds; a predicate that already holds still waits one frame.
struct WaitUntil {
    std::function<bool()> predicate;
};

// Resumes in the next frame's routine phase.
struct NextFrame {};

} // namespace engine
