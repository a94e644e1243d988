/*
 * Stops the game clock on opening and starts it again on closing, with stoppedTime_ recording that
 * this screen still holds the pause. OnDestroy uses that flag to release the pause when the screen
 * vanishes unclosed. The button, wired while the screen is enabled, creates the property panel
 * from its template.
 */
#include "game/UI/SelectRandPanelController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/Managers/TimeManager.h"
#include "game/UI/UIPanel.h"

namespace game {

REGISTER_COMPONENT(SelectRandPanelController);

SelectRandPanelController::SelectRandPanelController(const SelectRandPanelController& other)
    : UIPanelController(other)
    , EnterRandPanelBtn(other.EnterRandPanelBtn)
    , WeaponPropertyRandPanel(other.WeaponPropertyRandPanel)
{
}

void SelectRandPanelController::OnEnable()
{
    if (Button* const button = EnterRandPanelBtn.Get()) {
        button->onClick.AddListener(this, &SelectRandPanelController::EnterRand);
    } else {
        Log::Error("SelectRandPanelController on \"{}\": no EnterRandPanelBtn", gameObject().name);
    }
}

void SelectRandPanelController::OnDisable()
{
    // Clears the whole click list, including listeners added by other code.
    if (Button* const button = EnterRandPanelBtn.Get()) button->onClick.RemoveAllListeners();
}

void SelectRandPanelController::OnOpenPanel()
{
    UIPanelController::OnOpenPanel();
    if (TimeManager* const time = TimeManager::Instance()) {
        time->StopTime();
        // Set only when a TimeManager was there to stop, so OnDestroy never releases a pause this
        // screen did not take.
        stoppedTime_ = true;
    }
}

void SelectRandPanelController::OnClosePanel()
{
    UIPanelController::OnClosePanel();
    // Lowered here so that the later OnDestroy does not start the clock a second time, which could
    // undo a pause taken by another screen in between.
    stoppedTime_ = false;
    if (TimeManager* const time = TimeManager::Instance()) time->StartTime();
}

void SelectRandPanelController::OnDestroy()
{
    UIPanelController::OnDestroy();
    if (!stoppedTime_) return;
    stoppedTime_ = false;
    // The scale belongs to the world and would keep the game frozen.
    if (TimeManager* const time = TimeManager::Instance()) {
        time->StartTime();
    } else {
        // With the manager already gone, the scale is reset directly to normal speed.
        Time::SetTimeScale(1.0f);
    }
}

// Leaves this screen open and its pause in place; only the new panel is added.
void SelectRandPanelController::EnterRand()
{
    const GameObject* const root = WeaponPropertyRandPanel.Get();
    const UIPanel* const panel = root != nullptr ? root->GetComponent<UIPanel>() : nullptr;
    if (panel == nullptr) {
        Log::Error("SelectRandPanelController on \"{}\": WeaponPropertyRandPanel is not a panel template",
                   gameObject().name);
        return;
    }
    panel->CreatePanel();
}

} // namespace game
