#pragma once

// The property screen (the random-selection screen opens it): three cards for
// the weapon slots 0, 1 and 2; each card's weapon button rolls a new random
// property into the property record of the card's shooter, which is the
// shooter of the weapon the card shows, then the cards refresh. Its close
// button closes it; nothing is raised.
//
// In data: the same fields as the upgrade screen.

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Common.h"
#include "game/UI/UIPanelController.h"

namespace game {

class WeaponInfoController;

class WeaponPropertyNewPanelController : public UIPanelController {
    ENGINE_COMPONENT(WeaponPropertyNewPanelController)
    WeaponPropertyNewPanelController() = default;
    WeaponPropertyNewPanelController(const WeaponPropertyNewPanelController& other);
    WeaponPropertyNewPanelController& operator=(const WeaponPropertyNewPanelController&) = delete;

    Ref<WeaponInfoController> weaponController1;
    Ref<WeaponInfoController> weaponController2;
    Ref<WeaponInfoController> weaponController3;
    Ref<Button> weapon1Btn;
    Ref<Button> weapon2Btn;
    Ref<Button> weapon3Btn;
    Ref<Button> CloseBtn;

    void OnOpenPanel() override;
    // Each card shows its weapon slot and takes that weapon's shooter as its own.
    void DisplayWeapon();
    // A new random property in the record of card `index`'s shooter; then the cards refresh.
    void RandWeapon(int index);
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
    WeaponInfoController* Card(int index) const;
    Button* WeaponButton(int index) const;
};

} // namespace game
