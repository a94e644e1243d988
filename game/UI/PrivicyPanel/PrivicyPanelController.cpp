/*
 * Gates the game behind a stored consent and ends in the same close step whether consent is old or
 * new. Enabling either closes at once or wires the toggle to the button and the button to the
 * save; disabling takes that wiring down again. Whatever waits for the event raised on closing
 * need not know which path was taken.
 */
#include "game/UI/PrivicyPanel/PrivicyPanelController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/storage/PrefStore.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

namespace game {

REGISTER_COMPONENT(PrivicyPanelController);

PrivicyPanelController::PrivicyPanelController(const PrivicyPanelController& other)
    : UIPanelController(other)
    , UserPermitted(other.UserPermitted)
    , ContinueButton(other.ContinueButton)
    , PermittedKey(other.PermittedKey)
{
}

bool PrivicyPanelController::Permitted(const std::string& key)
{
    return engine::PrefStore::HasKey(key) && engine::PrefStore::GetInt(key, 0) == 1;
}

void PrivicyPanelController::OnEnable()
{
    // Returns before any listener is added, so listensToggle_ stays false and the disable step has
    // no toggle listener to remove.
    if (Permitted(PermittedKey)) {
        ClosePanel();
        return;
    }
    Toggle* const toggle = UserPermitted.Get();
    Button* const button = ContinueButton.Get();
    if (toggle == nullptr || button == nullptr) {
        Log::Error("PrivicyPanelController on \"{}\": {} is missing; consent cannot be given here",
                   gameObject().name, toggle == nullptr ? "UserPermitted" : "ContinueButton");
        return;
    }
    // The toggle is reset silently and before the listener is added, so the button has to be
    // disabled by hand on the next line to match it.
    toggle->SetIsOn(false, /*notify=*/false);
    button->SetInteractable(false);
    toggle->onValueChanged.AddListener(this, &PrivicyPanelController::UpdateContinueBtn);
    listensToggle_ = true;
    button->onClick.AddListener(this, &PrivicyPanelController::OnClickContinueButton);
}

void PrivicyPanelController::OnDisable()
{
    if (Button* const button = ContinueButton.Get()) button->onClick.RemoveAllListeners();
    if (listensToggle_) {
        listensToggle_ = false;
        if (Toggle* const toggle = UserPermitted.Get()) {
            toggle->onValueChanged.RemoveListener(this, &PrivicyPanelController::UpdateContinueBtn);
        }
    }
}

void PrivicyPanelController::UpdateContinueBtn(bool permitted)
{
    if (Button* const button = ContinueButton.Get()) button->SetInteractable(permitted);
}

void PrivicyPanelController::OnClickContinueButton()
{
    // A failed save is only logged: the screen still closes and the game goes on, but the next
    // Permitted check may ask again.
    if (!engine::PrefStore::SetInt(PermittedKey, 1)) {
        Log::Error("PrivicyPanelController: the consent could not be saved; it will be asked again next time");
    }
    ClosePanel();
}

void PrivicyPanelController::OnClosePanel()
{
    EventManager::TriggerEvent(EventNames::PrivicyPermitted);
    UIPanelController::OnClosePanel();
}

} // namespace game
