/*
 * Finds the UIPanel on the referenced template and has it create the panel; a missing template and
 * one without a UIPanel end in the same logged error.
 */
#include "game/UI/LoginOpen.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "game/UI/UIPanel.h"

namespace game {

REGISTER_COMPONENT(LoginOpen);

void LoginOpen::Start()
{
    const GameObject* const root = LoginPanel.Get();
    const UIPanel* const panel = root != nullptr ? root->GetComponent<UIPanel>() : nullptr;
    if (panel == nullptr) {
        Log::Error("LoginOpen on \"{}\": LoginPanel is not a panel template", gameObject().name);
        return;
    }
    panel->CreatePanel();
}

} // namespace game
