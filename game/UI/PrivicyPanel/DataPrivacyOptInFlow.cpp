/*
 * Keeps two process-wide flags in function-local statics, shared by every instance and caller;
 * once InitStepOne has run, a repeat returns early and so cannot undo an opt-in made in between.
 */
#include "game/UI/PrivicyPanel/DataPrivacyOptInFlow.h"

#include "engine/log/Log.h"

namespace game {

namespace {

bool& AutoStart()
{
    static bool autoStart = true;
    return autoStart;
}

bool& Ran()
{
    static bool ran = false;
    return ran;
}

} // namespace

void DataPrivacyOptInFlow::InitStepOne()
{
    if (Ran()) return;
    Ran() = true;
    engine::Log::Error("Forbid Analytics!");
    AutoStart() = false;
}

void DataPrivacyOptInFlow::UserHasOptedIntoDataCollection_LetsResumeAnalyticsInitialization() { AutoStart() = true; }

bool DataPrivacyOptInFlow::AnalyticsAutoStart() { return AutoStart(); }

} // namespace game
