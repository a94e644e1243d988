/*
 * Drives a screen of three cards, each paired by index with a button. Opening adds the click
 * listeners and fills the cards through DisplayWeapon, which also hands each card its weapon's
 * shooter. A press goes to RandWeapon, which takes the shooter from the card, rolls a property
 * into its record and calls DisplayWeapon again to redraw.
 */
#include "game/UI/WeaponPropertyNewPanelController.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/Shooters/Shooter.h"
#include "game/UI/WeaponInfoController.h"
#include "game/Weapon/Weapon.h"
#include "game/Weapon/WeaponProperty.h"

namespace game {

REGISTER_COMPONENT(WeaponPropertyNewPanelController);

WeaponPropertyNewPanelController::WeaponPropertyNewPanelController(const WeaponPropertyNewPanelController& other)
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

// An index outside 0 to 2 gives null, as does an unset reference, so callers test the result.
WeaponInfoController* WeaponPropertyNewPanelController::Card(int index) const
{
    switch (index) {
    case 0: return weaponController1.Get();
    case 1: return weaponController2.Get();
    case 2: return weaponController3.Get();
    default: return nullptr;
    }
}

Button* WeaponPropertyNewPanelController::WeaponButton(int index) const
{
    switch (index) {
    case 0: return weapon1Btn.Get();
    case 1: return weapon2Btn.Get();
    case 2: return weapon3Btn.Get();
    default: return nullptr;
    }
}

void WeaponPropertyNewPanelController::OnOpenPanel()
{
    UIPanelController::OnOpenPanel();
    for (int i = 0; i < 3; ++i) {
        // Captures i by value, so each listener keeps its own index after the loop has moved on.
        if (Button* const button = WeaponButton(i)) button->onClick.AddListener([this, i] { RandWeapon(i); }, this);
    }
    if (Button* const button = CloseBtn.Get()) button->onClick.AddListener([this] { ClosePanel(); }, this);
    DisplayWeapon();
}

void WeaponPropertyNewPanelController::DisplayWeapon()
{
    for (int i = 0; i < 3; ++i) {
        WeaponInfoController* const card = Card(i);
        if (card == nullptr) continue;
        card->DisplayWeapon(i);
        // Must follow DisplayWeapon, which sets the card's weapon. A card without one gets a null
        // shooter, and a press on its button then rolls nothing.
        card->shooterInstance = card->weapon ? card->weapon->_shooter : nullptr;
    }
}

void WeaponPropertyNewPanelController::RandWeapon(int index)
{
    WeaponInfoController* const card = Card(index);
    // Without a shooter a press changes nothing.
    if (card != nullptr && card->shooterInstance && card->shooterInstance->property) {
        // The roll changes the shooter that the weapon also points to, not a copy held by the
        // card.
        card->shooterInstance->property->GetRandomProperty();
    }
    DisplayWeapon();
}

void WeaponPropertyNewPanelController::UnRegisterBtn()
{
    for (int i = 0; i < 3; ++i) {
        if (Button* const button = WeaponButton(i)) button->onClick.RemoveAllListeners();
    }
    if (Button* const button = CloseBtn.Get()) button->onClick.RemoveAllListeners();
}

} // namespace game
