/*
 * Drives a three-slot weapon upgrade screen. Opening it hooks up the buttons and then fills the
 * cards; a weapon button's click upgrades the weapon held by the card of the same index and
 * redraws the cards. The close button shuts the screen and then announces the end of equipping on
 * the event bus. One index, 0 to 2, ties together button, card and weapon slot.
 */
#include "game/UI/WeaponUpgradePanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "game/UI/WeaponInfoController.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"
#include "game/Weapon/Weapon.h"

namespace game {

REGISTER_COMPONENT(WeaponUpgradePanel);

// References are copied by hand, so a new field has to be added here as well as in Fields, or
// copies start with it default-constructed.
WeaponUpgradePanel::WeaponUpgradePanel(const WeaponUpgradePanel& other)
    : UIPanelController(other)
    , weaponController1(other.weaponController1)
    , weaponController2(other.weaponController2)
    , weaponController3(other.weaponController3)
    , weapon1Btn(other.weapon1Btn)
    , weapon2Btn(other.weapon2Btn)
    , weapon3Btn(other.weapon3Btn)
    , CloseBtn(other.CloseBtn)
{
}

// Yields null for an index outside 0 to 2 or a reference that resolves to nothing, so callers test
// the result.
WeaponInfoController* WeaponUpgradePanel::Card(int index) const
{
    switch (index) {
    case 0: return weaponController1.Get();
    case 1: return weaponController2.Get();
    case 2: return weaponController3.Get();
    default: return nullptr;
    }
}

Button* WeaponUpgradePanel::WeaponButton(int index) const
{
    switch (index) {
    case 0: return weapon1Btn.Get();
    case 1: return weapon2Btn.Get();
    case 2: return weapon3Btn.Get();
    default: return nullptr;
    }
}

void WeaponUpgradePanel::OnOpenPanel()
{
    UIPanelController::OnOpenPanel();
    RegisterBtn();
    DisplayWeapon();
}

void WeaponUpgradePanel::OnClosePanel()
{
    UIPanelController::OnClosePanel();
    if (Button* const button = CloseBtn.Get()) button->onClick.RemoveListener(this, &WeaponUpgradePanel::OnClickClose);
}

void WeaponUpgradePanel::RegisterBtn()
{
    for (int i = 0; i < 3; ++i) {
        if (Button* const button = WeaponButton(i)) {
            // Capturing i by value fixes each button's own index: the third still passes 2 after
            // the loop has ended at 3.
            button->onClick.AddListener([this, i] { UpgradeWeapon(i); }, this);
        }
    }
    if (Button* const button = CloseBtn.Get()) {
        button->onClick.AddListener(this, &WeaponUpgradePanel::OnClickClose);
    } else {
        // Only logged: OnOpenPanel still goes on to fill the cards.
        Log::Error("WeaponUpgradePanel on \"{}\": no CloseBtn; the screen cannot end an equipping pause",
                   gameObject().name);
    }
}

void WeaponUpgradePanel::UnRegisterBtn()
{
    for (int i = 0; i < 3; ++i) {
        if (Button* const button = WeaponButton(i)) button->onClick.RemoveAllListeners();
    }
    if (Button* const button = CloseBtn.Get()) button->onClick.RemoveAllListeners();
}

void WeaponUpgradePanel::DisplayWeapon()
{
    // A card that removed itself (an empty slot) is passed over.
    for (int i = 0; i < 3; ++i) {
        if (WeaponInfoController* const card = Card(i)) card->DisplayWeapon(i);
    }
}

void WeaponUpgradePanel::UpgradeWeapon(int index)
{
    WeaponInfoController* const card = Card(index);
    // A card can exist without a weapon; the upgrade is then skipped, yet the cards are still
    // redrawn.
    if (card != nullptr && card->weapon) card->weapon->Upgrade();
    DisplayWeapon();
}

void WeaponUpgradePanel::OnClickClose()
{
    ClosePanel();
    // Listeners run inside this call, after ClosePanel has returned, so an exception from one
    // cannot prevent the close.
    EventManager::TriggerEvent(EventNames::FinishEquipWeapon);
}

} // namespace game
