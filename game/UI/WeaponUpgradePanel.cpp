/*
 * Keeps the close button wired while the screen is open: the open step adds the listener and the
 * close step removes it. A click closes the panel and then announces the end of equipping.
 */
#include "game/UI/WeaponUpgradePanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

namespace game {

REGISTER_COMPONENT(WeaponUpgradePanel);

WeaponUpgradePanel::WeaponUpgradePanel(const WeaponUpgradePanel& other)
    : UIPanelController(other)
    , CloseBtn(other.CloseBtn)
{
}

void WeaponUpgradePanel::OnOpenPanel()
{
    UIPanelController::OnOpenPanel();
    if (Button* const button = CloseBtn.Get()) {
        button->onClick.AddListener(this, &WeaponUpgradePanel::OnClickClose);
    } else {
        Log::Error("WeaponUpgradePanel on \"{}\": no CloseBtn; the screen cannot end an equipping pause",
                   gameObject().name);
    }
}

void WeaponUpgradePanel::OnClosePanel()
{
    UIPanelController::OnClosePanel();
    if (Button* const button = CloseBtn.Get()) button->onClick.RemoveListener(this, &WeaponUpgradePanel::OnClickClose);
}

void WeaponUpgradePanel::OnClickClose()
{
    ClosePanel();
    // Raised after the close, so listeners find the panel already marked closed. It is raised even
    // if ClosePanel found no UIPanel and only logged an error.
    EventManager::TriggerEvent(EventNames::FinishEquipWeapon);
}

} // namespace game
