/*
 * Offers a choice of two weapons and hands the picked one to the current player. SetWeapon stores
 * the pair and shows it on the cards, OnOpenPanel ties each button to SelectWeapon with its index,
 * and a press adds the weapon and closes the screen. OnDisable takes the listeners off again.
 */
#include "game/UI/WeaponGetPanelController.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/Characters/Character.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Managers/LevelManager.h"
#include "game/UI/WeaponInfoController.h"
#include "game/Weapon/Weapon.h"

namespace game {

REGISTER_COMPONENT(WeaponGetPanelController);

// Copies the references but not the two weapons, so a copy has nothing to offer until SetWeapon.
WeaponGetPanelController::WeaponGetPanelController(const WeaponGetPanelController& other)
    : UIPanelController(other), info1(other.info1), info2(other.info2), btn1(other.btn1), btn2(other.btn2)
{
}

void WeaponGetPanelController::SetWeapon(std::shared_ptr<Weapon> w1, std::shared_ptr<Weapon> w2)
{
    WeaponBefore = std::move(w1);
    WeaponAfter = std::move(w2);
    DisplayWeapon();
}

void WeaponGetPanelController::DisplayWeapon()
{
    // A null weapon makes its card hide and destroy itself.
    if (WeaponInfoController* const card = info1.Get()) card->DisplayWeapon(WeaponBefore);
    if (WeaponInfoController* const card = info2.Get()) card->DisplayWeapon(WeaponAfter);
}

void WeaponGetPanelController::OnOpenPanel()
{
    UIPanelController::OnOpenPanel();
    if (Button* const b = btn1.Get()) b->onClick.AddListener([this] { SelectWeapon(0); }, this);
    if (Button* const b = btn2.Get()) b->onClick.AddListener([this] { SelectWeapon(1); }, this);
}

void WeaponGetPanelController::OnDisable()
{
    if (Button* const b = btn1.Get()) b->onClick.RemoveAllListeners();
    if (Button* const b = btn2.Get()) b->onClick.RemoveAllListeners();
}

void WeaponGetPanelController::SelectWeapon(int index)
{
    const std::shared_ptr<Weapon> chosen = index == 0 ? WeaponBefore : index == 1 ? WeaponAfter : nullptr;
    const LevelManager* const level = LevelManager::Instance();
    Character* const player = level != nullptr ? level->CurrentPlayer.Get() : nullptr;
    PlayerWeapon* const holder = player != nullptr ? player->gameObject().GetComponent<PlayerWeapon>() : nullptr;
    // Another index, a null weapon, or a missing level, player or holder gives nothing, yet the
    // screen still closes.
    if (chosen && holder != nullptr) holder->AddWeapon(chosen);
    ClosePanel();
}

} // namespace game
