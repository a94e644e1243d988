#include "engine/time/TimeState.h"

#include "engine/log/Log.h"

#include <cmath>

namespace engine {
namespace {

TimeState* g_current = nullptr;

TimeState& DefaultState()
{
    static TimeState state;
    return state;
}

} // namespace

TimeState::~TimeState()
{
    // A world that goes away must not leave the statics reading a dead clock.
    if (g_current == this) {
        g_current = nullptr;
    }
}

void TimeState::Advance(float unscaledDelta)
{
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0f) {
        Log::Error("Time: frame delta {} refused (must be a finite value >= 0); the frame takes no time",
                   unscaledDelta);
        unscaledDelta = 0.0f;
    }
    ++frameCount_;
    inFixedStep_ = false;
    unscaledDelta_ = unscaledDelta;
    deltaTime_ = unscaledDelta * timeScale_;
    unscaledClock_ += static_cast<double>(unscaledDelta_);
    scaledClock_ += static_cast<double>(deltaTime_);

    // Float frame times rarely add up exactly (0.05 - 2 * 0.02 is a hair under 0.01), so a
    // step is taken when the accumulator is within a thousandth of a step of owing one;
    // otherwise 0.05-s frames would alternate 2 and 3 steps unevenly over time.
    fixedAccumulator_ += deltaTime_;
    const float slack = fixedDeltaTime_ * 1e-3f;
    int steps = 0;
    while (fixedAccumulator_ + slack >= fixedDeltaTime_ && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= fixedDeltaTime_;
        ++steps;
    }
    if (fixedAccumulator_ + slack >= fixedDeltaTime_) {
        // Owed beyond the cap: dropped, so one slow frame does not slow the ones after it.
        fixedAccumulator_ = 0.0f;
    }
    if (fixedAccumulator_ < 0.0f) {
        fixedAccumulator_ = 0.0f;
    }
    fixedStepsDue_ = steps;
}

float TimeState::DeltaTime() const
{
    return inFixedStep_ ? fixedDeltaTime_ : deltaTime_;
}

bool TimeState::SetTimeScale(float scale)
{
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Error("Time: time scale {} refused (must be a finite value >= 0); it stays {}", scale, timeScale_);
        return false;
    }
    timeScale_ = scale;
    return true;
}

TimeState& TimeState::Current()
{
    return g_current != nullptr ? *g_current : DefaultState();
}

TimeState* TimeState::SetCurrent(TimeState* state)
{
    TimeState* const previous = g_current;
    g_current = state;
    return previous;
}

} // namespace engine
