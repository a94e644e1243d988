#pragma once

// The frame clocks. One TimeState belongs to the world and is advanced once at the
// start of every frame; the `Time` statics read whichever state is current.

#include <cstdint>

namespace engine {

class TimeState {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    // A frame that took very long (a debugger stop, a slow load) would otherwise owe a
    // burst of fixed steps, making the next frame slower still. Beyond this many the
    // owed time is dropped.
    static constexpr int kMaxFixedStepsPerFrame = 10;
    // Waits and delayed calls compare clocks with this slack so that float frame times
    // summing to a wait (fifty frames of 0.02 s for 1 s) end the wait in that frame.
    static constexpr double kClockTolerance = 1e-5;

    TimeState() = default;
    ~TimeState();
    TimeState(const TimeState&) = delete;
    TimeState& operator=(const TimeState&) = delete;

    // Starts a new frame that lasted `unscaledDelta` real seconds: advances both clocks,
    // the frame count and the fixed-step accumulator. A negative or non-finite delta is
    // refused with an error line and the frame counts as taking no time.
    void Advance(float unscaledDelta);

    // Scaled delta of the current frame; inside a fixed step, the fixed step length.
    float DeltaTime() const;
    float UnscaledDeltaTime() const { return unscaledDelta_; }
    // Scaled game clock ("time").
    float TimeSinceStart() const { return static_cast<float>(scaledClock_); }
    float UnscaledTime() const { return static_cast<float>(unscaledClock_); }
    // The same clocks at full precision, for schedulers comparing against them.
    double ScaledClock() const { return scaledClock_; }
    double UnscaledClock() const { return unscaledClock_; }

    float TimeScale() const { return timeScale_; }
    // Refuses negative and non-finite scales with an error line; returns whether it took.
    // Takes effect from the next frame's delta on.
    bool SetTimeScale(float scale);

    float FixedDeltaTime() const { return fixedDeltaTime_; }
    // Frames started so far; 0 before the first Advance, 1 during the first frame.
    int64_t FrameCount() const { return frameCount_; }

    // Fixed steps the current frame should run (already taken from the accumulator).
    int FixedStepsDue() const { return fixedStepsDue_; }
    // Brackets one fixed step: DeltaTime() reads as FixedDeltaTime() in between.
    void BeginFixedStep() { inFixedStep_ = true; }
    void EndFixedStep() { inFixedStep_ = false; }
    bool InFixedStep() const { return inFixedStep_; }

    // The state the `Time` statics read. Never null: without one set, a process-wide
    // default state is current (never advanced unless someone advances it).
    static TimeState& Current();
    // Makes `state` current (nullptr restores the default) and returns the previous one.
    static TimeState* SetCurrent(TimeState* state);

private:
    double scaledClock_ = 0.0;
    double unscaledClock_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = kDefaultFixedDeltaTime;
    float fixedAccumulator_ = 0.0f;
    int fixedStepsDue_ = 0;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

// Makes a state current for a scope and restores the previous one after.
class CurrentTimeScope {
public:
    explicit CurrentTimeScope(TimeState& state) : previous_(TimeState::SetCurrent(&state)) {}
    ~CurrentTimeScope() { TimeState::SetCurrent(previous_); }
    CurrentTimeScope(const CurrentTimeScope&) = delete;
    CurrentTimeScope& operator=(const CurrentTimeScope&) = delete;

private:
    TimeState* previous_ = nullptr;
};

} // namespace engine
