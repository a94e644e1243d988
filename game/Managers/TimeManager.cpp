/*
 * Stop and start both go through SetTimeScale, which hands the value to the engine's Time and
 * keeps no copy.
 */
#include "game/Managers/TimeManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace game {

void TimeManager::SetTimeScale(float scale) { Time::SetTimeScale(scale); }

void TimeManager::StopTime() { SetTimeScale(0.0f); }

void TimeManager::StartTime() { SetTimeScale(1.0f); }

REGISTER_COMPONENT(TimeManager);

} // namespace game
