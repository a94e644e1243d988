#pragma once

// The upgrade screen behind UIController.UpgradePanel: it opens at the upgrade
// waves and after a weapon pickup, and it is the one screen whose close ends an
// equipping pause: its close button closes it, then raises "FinishEquipWeapon",
// which releases an elite wave waiting for equipping and sends the pickups on
// the field to the player. The weapon cards and their free upgrades are not
// on it yet.
//
// In data: { "type": "WeaponUpgradePanel", "PauseGame": true, "CloseBtn": "Node/Close" }

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Common.h"
#include "game/UI/UIPanelController.h"

namespace game {

class WeaponUpgradePanel : public UIPanelController {
    ENGINE_COMPONENT(WeaponUpgradePanel)
    WeaponUpgradePanel() = default;
    WeaponUpgradePanel(const WeaponUpgradePanel& other);
    WeaponUpgradePanel& operator=(const WeaponUpgradePanel&) = delete;

    Ref<Button> CloseBtn;

    // Closes the screen, then raises "FinishEquipWeapon".
    void OnClickClose();

    void OnOpenPanel() override;
    void OnClosePanel() override;

    template <class V>
    void Fields(V& v)
    {
        UIPanelController::Fields(v);
        v("CloseBtn", CloseBtn);
    }
};

} // namespace game
