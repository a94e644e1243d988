#pragma once

// The privacy-consent screen. When the player accepted before (the preference
// under PermittedKey holds 1) it closes in its own enable step and is never
// seen. Otherwise it shows with the consent toggle off and the continue button
// disabled; the button follows the toggle, and pressing it stores 1 under the
// key (written to disk at once) and closes the screen. Every close, the
// immediate one included, raises "PrivicyPermitted" before the base close step,
// on which the game manager starts the game ("GameStart").
//
// In data:
//   { "type": "PrivicyPanelController", "UserPermitted": "Node/Card/Consent",
//     "ContinueButton": "Node/Card/Continue", "PermittedKey": "PrivicyPermitted" }

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/Common.h"
#include "game/UI/UIPanelController.h"

namespace game {

class PrivicyPanelController : public UIPanelController {
    ENGINE_COMPONENT(PrivicyPanelController)
    PrivicyPanelController() = default;
    PrivicyPanelController(const PrivicyPanelController& other);
    PrivicyPanelController& operator=(const PrivicyPanelController&) = delete;

    Ref<Toggle> UserPermitted;
    Ref<Button> ContinueButton;
    std::string PermittedKey = "PrivicyPermitted";

    // The continue button is interactable exactly while the toggle is on.
    void UpdateContinueBtn(bool permitted);
    // Stores the consent (saved at once), then closes the screen.
    void OnClickContinueButton();
    // Raises "PrivicyPermitted", then the base close step.
    void OnClosePanel() override;

    // Whether the player has accepted: the preference holds exactly 1.
    static bool Permitted(const std::string& key);

    template <class V>
    void Fields(V& v)
    {
        UIPanelController::Fields(v);
        v("UserPermitted", UserPermitted);
        v("ContinueButton", ContinueButton);
        v("PermittedKey", PermittedKey);
    }

protected:
    void OnEnable() override;
    // Removes every click listener of the continue button.
    void OnDisable() override;

private:
    bool listensToggle_ = false;
};

} // namespace game
