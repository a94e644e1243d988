/*
 * Connects the start button while the screen is enabled; a click announces the level start through
 * EventManager and then closes the screen. The screen opens nothing itself: UIController listens
 * to the same event and brings up the HUD and joystick.
 */
#include "game/UI/StartPanelController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

namespace game {

REGISTER_COMPONENT(StartPanelController);

StartPanelController::StartPanelController(const StartPanelController& other)
    : UIPanelController(other)
    , StartButton(other.StartButton)
    , UpgradeButton(other.UpgradeButton)
{
}

void StartPanelController::OnEnable()
{
    if (Button* const button = StartButton.Get()) {
        button->onClick.AddListener(this, &StartPanelController::OnClickStartButton);
    } else {
        Log::Error("StartPanelController on \"{}\": no StartButton; the level cannot be started from here",
                   gameObject().name);
    }
}

void StartPanelController::OnDisable()
{
    // Listeners that other code put on this button go too, and OnEnable restores only this
    // screen's own.
    if (Button* const button = StartButton.Get()) button->onClick.RemoveAllListeners();
}

void StartPanelController::OnClickStartButton()
{
    EventManager::TriggerEvent(EventNames::EnterLevel);
    ClosePanel();
}

} // namespace game
