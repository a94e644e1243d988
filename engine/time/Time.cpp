/*
 * Forwards each call to TimeState::Current(), looked up anew each time, so nothing is stored here
 * and the next call follows a change of the current clock.
 */
#include "engine/time/Time.h"

#include "engine/time/TimeState.h"

namespace engine {

float Time::DeltaTime() { return TimeState::Current().DeltaTime(); }
float Time::UnscaledDeltaTime() { return TimeState::Current().UnscaledDeltaTime(); }
float Time::TimeSinceStart() { return TimeState::Current().TimeSinceStart(); }
float Time::UnscaledTime() { return TimeState::Current().UnscaledTime(); }
// Reads the same value as UnscaledTime(), so the two names are interchangeable.
float Time::RealtimeSinceStartup() { return TimeState::Current().UnscaledTime(); }
float Time::TimeScale() { return TimeState::Current().TimeScale(); }
bool Time::SetTimeScale(float scale) { return TimeState::Current().SetTimeScale(scale); }
float Time::FixedDeltaTime() { return TimeState::Current().FixedDeltaTime(); }
int64_t Time::FrameCount() { return TimeState::Current().FrameCount(); }
bool Time::InFixedStep() { return TimeState::Current().InFixedStep(); }

} // namespace engine
