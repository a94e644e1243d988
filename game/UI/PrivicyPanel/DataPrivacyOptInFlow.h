#pragma once

// The start-up switch of the engine's own analytics: once per launch, before
// the first scene loads, InitStepOne writes the error line "Forbid Analytics!"
// and keeps the engine's analytics from starting by itself. Nothing turns it
// back on. (This engine has no analytics service of its own, so there is
// nothing more to switch off; the store's analytics, StoreDB, is another thing
// and is not affected.)

namespace game {

class DataPrivacyOptInFlow {
public:
    // The start-up hook; the game binary calls it before loading its first scene.
    // A second call in the same launch does nothing.
    static void InitStepOne();

    // Would let the engine's analytics start; nothing calls it.
    void UserHasOptedIntoDataCollection_LetsResumeAnalyticsInitialization();

    // Whether the engine's analytics may start by itself (false once InitStepOne ran).
    static bool AnalyticsAutoStart();
};

} // namespace game
