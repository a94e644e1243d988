#pragma once

// Choose one of two weapons: the cards info1 and info2 show WeaponBefore and
// WeaponAfter (SetWeapon); btn1 gives the first to the player, btn2 the
// second, and either press closes the screen.
//
// In data:
//   { "type": "WeaponGetPanelController", "info1": "Node/Card1", "info2": "Node/Card2",
//     "btn1": "Node/Take1", "btn2": "Node/Take2" }

#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Common.h"
#include "game/UI/UIPanelController.h"

namespace game {

class Weapon;
class WeaponInfoController;

class WeaponGetPanelController : public UIPanelController {
    ENGINE_COMPONENT(WeaponGetPanelController)
    WeaponGetPanelController() = default;
    WeaponGetPanelController(const WeaponGetPanelController& other);
    WeaponGetPanelController& operator=(const WeaponGetPanelController&) = delete;

    std::shared_ptr<Weapon> WeaponBefore;
    std::shared_ptr<Weapon> WeaponAfter;
    Ref<WeaponInfoController> info1;
    Ref<WeaponInfoController> info2;
    Ref<Button> btn1;
    Ref<Button> btn2;

    void SetWeapon(std::shared_ptr<Weapon> w1, std::shared_ptr<Weapon> w2);
    void DisplayWeapon();
    void OnOpenPanel() override;
    // 0: WeaponBefore, 1: WeaponAfter, to the current player; then the screen closes.
    void SelectWeapon(int index);

    template <class V>
    void Fields(V& v)
    {
        UIPanelController::Fields(v);
        v("info1", info1);
        v("info2", info2);
        v("btn1", btn1);
        v("btn2", btn2);
    }

protected:
    // Removes every click listener of both buttons.
    void OnDisable() override;
};

} // namespace game
