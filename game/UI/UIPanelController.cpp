/*
 * Ties the game clock to a panel's open and close steps. OnOpenPanel stops time and notes it in
 * holdsPause_, OnClosePanel starts it again, and OnDestroy steps in when the object goes away with
 * the flag still set. OpenPanel and ClosePanel forward to the UIPanel beside it, which calls back
 * into the two hooks.
 */
#include "game/UI/UIPanelController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/Managers/TimeManager.h"
#include "game/UI/UIPanel.h"

namespace game {

UIPanelController::UIPanelController(const UIPanelController& other) : Behaviour(other), PauseGame(other.PauseGame)
{
}

void UIPanelController::OnOpenPanel()
{
    if (!PauseGame) {
        return;
    }
    if (TimeManager* time = TimeManager::Instance()) {
        time->StopTime();
        // Set only once a manager has been told to stop, so OnDestroy does not restart a clock
        // this panel left alone.
        holdsPause_ = true;
    }
}

void UIPanelController::OnClosePanel()
{
    if (!PauseGame) {
        return;
    }
    // Cleared here so that the OnDestroy after a normal close returns early and cannot restart a
    // clock that another panel has stopped meanwhile.
    holdsPause_ = false;
    if (TimeManager* time = TimeManager::Instance()) {
        time->StartTime();
    }
}

void UIPanelController::OnDestroy()
{
    if (!holdsPause_) {
        return;
    }
    holdsPause_ = false;
    if (TimeManager* time = TimeManager::Instance()) {
        time->StartTime();
    } else {
        // The time manager went first (its scene is being torn down), but the
        // scale belongs to the world and would keep the next scene frozen.
        Time::SetTimeScale(1.0f);
    }
}

UIPanel* UIPanelController::_panel() const { return GetComponent<UIPanel>(); }

void UIPanelController::OpenPanel()
{
    if (UIPanel* panel = _panel()) {
        panel->OpenPanel();
    } else {
        Log::Error("UIPanelController on \"{}\": no UIPanel to open", gameObject().name);
    }
}

void UIPanelController::ClosePanel()
{
    if (UIPanel* panel = _panel()) {
        panel->ClosePanel();
    } else {
        Log::Error("UIPanelController on \"{}\": no UIPanel to close", gameObject().name);
    }
}

REGISTER_COMPONENT(UIPanelController);

} // namespace game
