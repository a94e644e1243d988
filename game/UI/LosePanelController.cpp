/*
 * Wires the restart button while the screen is enabled and turns its click into closing the screen
 * followed by a scene load. Enable and disable are paired, so repeated enabling does not stack
 * listeners.
 */
#include "game/UI/LosePanelController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "game/UI/GameUtils.h"

namespace game {

REGISTER_COMPONENT(LosePanelController);

LosePanelController::LosePanelController(const LosePanelController& other)
    : UIPanelController(other)
    , RestartBtn(other.RestartBtn)
    , ReviveBtn(other.ReviveBtn)
{
}

void LosePanelController::OnEnable()
{
    if (Button* const button = RestartBtn.Get()) {
        button->onClick.AddListener(this, &LosePanelController::Restart);
    } else {
        Log::Error("LosePanelController on \"{}\": no RestartBtn; the run cannot be restarted from here",
                   gameObject().name);
    }
}

void LosePanelController::OnDisable()
{
    // Takes off only this screen's own listener; others on the button stay.
    if (Button* const button = RestartBtn.Get()) button->onClick.RemoveListener(this, &LosePanelController::Restart);
}

void LosePanelController::Restart()
{
    // Closed first so that a pause held by this screen ends before the new scene loads.
    ClosePanel();
    GameUtils::RestartGame(&transform());
}

} // namespace game
