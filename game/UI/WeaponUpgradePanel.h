#pragma once

// The upgrade screen behind UIController.UpgradePanel: it opens at the upgrade
// waves and after a weapon pickup. Its three cards show the player's weapon
// slots 0, 1 and 2 (a card for an empty slot removes itself); each card's
// weapon button upgrades that weapon once more, free of charge, every time it
// is pressed; the cards' own buttons sell upgrades, re-rolls and properties.
// It is the one screen whose close ends an equipping pause: its close button
// closes it, then raises "FinishEquipWeapon", which releases an elite wave
// waiting for equipping and sends the pickups on the field to the player.
//
// In data:
//   { "type": "WeaponUpgradePanel", "PauseGame": true, "CloseBtn": "Node/Close",
//     "weaponController1": "Node/Slot0/Card", "weapon1Btn": "Node/Slot0/Free", ... }

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Common.h"
#include "game/UI/UIPanelController.h"

namespace game {

class WeaponInfoController;

class WeaponUpgradePanel : public UIPanelController {
    ENGINE_COMPONENT(WeaponUpgradePanel)
    WeaponUpgradePanel() = default;
    WeaponUpgradePanel(const WeaponUpgradePanel& other);
    WeaponUpgradePanel& operator=(const WeaponUpgradePanel&) = delete;

    Ref<WeaponInfoController> weaponController1;
    Ref<WeaponInfoController> weaponController2;
    Ref<WeaponInfoController> weaponController3;
    Ref<Button> weapon1Btn;
    Ref<Button> weapon2Btn;
    Ref<Button> weapon3Btn;
    Ref<Button> CloseBtn;

    void OnOpenPanel() override;
    void OnClosePanel() override;

    // Each card shows its weapon slot.
    void DisplayWeapon();
    // One more level for the weapon of card `index` (0 to 2), free; then the cards refresh.
    void UpgradeWeapon(int index);
    // Closes the screen, then raises "FinishEquipWeapon".
    void OnClickClose();
    // Removes every click listener of the four buttons; nothing calls it.
    void UnRegisterBtn();

    template <class V>
    void Fields(V& v)
    {
        UIPanelController::Fields(v);
        v("weaponController1", weaponController1);
        v("weaponController2", weaponController2);
        v("weaponController3", weaponController3);
        v("weapon1Btn", weapon1Btn);
        v("weapon2Btn", weapon2Btn);
        v("weapon3Btn", weapon3Btn);
        v("CloseBtn", CloseBtn);
    }

private:
    void RegisterBtn();
    WeaponInfoController* Card(int index) const;
    Button* WeaponButton(int index) const;
};

} // namespace game
