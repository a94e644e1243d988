#pragma once

// The weapon shop: its upgrade button (10 gold) closes the shop and opens the
// upgrade screen, its re-roll button (2 gold) closes it and opens the re-roll
// screen. A button is on only while the gold pays for it, and neither takes
// the gold below 0. Its three cards show the weapon slots through
// DisplayWeaponInfo, which its open step does not call.
//
// In data:
//   { "type": "WeaponShopPanelController", "UpgradeButton": "Node/Upgrade", "RandWeaponButton": "Node/Remake",
//     "UpgradePanel": "templates/ui/UpgradePanel.json", "RandWeaponPanel": "templates/ui/...",
//     "WeaponInfoPanelT1": "Node/Card1", "WeaponInfoPanelT2": "Node/Card2", "WeaponInfoPanelT3": "Node/Card3" }

#include "engine/assets/TemplateRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Common.h"
#include "game/UI/UIPanelController.h"

namespace game {

class WeaponInfoController;

class WeaponShopPanelController : public UIPanelController {
    ENGINE_COMPONENT(WeaponShopPanelController)
    WeaponShopPanelController() = default;
    WeaponShopPanelController(const WeaponShopPanelController& other);
    WeaponShopPanelController& operator=(const WeaponShopPanelController&) = delete;

    static constexpr int kUpgradePrice = 10;
    static constexpr int kRemakePrice = 2;

    Ref<Button> UpgradeButton;
    Ref<Button> RandWeaponButton;
    TemplateRef UpgradePanel;
    TemplateRef RandWeaponPanel;
    Ref<WeaponInfoController> WeaponInfoPanelT1;
    Ref<WeaponInfoController> WeaponInfoPanelT2;
    Ref<WeaponInfoController> WeaponInfoPanelT3;
    // Placed in the layout; no step uses it.
    Ref<GameObject> weaponGroup;

    void OnOpenPanel() override;
    // Removes every click listener of both buttons.
    void OnClosePanel() override;

    void OnClickUpgrade();
    void OnClickRemake();
    void DisplayWeaponInfo();

    template <class V>
    void Fields(V& v)
    {
        UIPanelController::Fields(v);
        v("UpgradeButton", UpgradeButton);
        v("RandWeaponButton", RandWeaponButton);
        v("UpgradePanel", UpgradePanel);
        v("RandWeaponPanel", RandWeaponPanel);
        v("WeaponInfoPanelT1", WeaponInfoPanelT1);
        v("WeaponInfoPanelT2", WeaponInfoPanelT2);
        v("WeaponInfoPanelT3", WeaponInfoPanelT3);
        v("weaponGroup", weaponGroup);
    }

private:
    void ValidateButtons(int gold);
    // Closes the shop, takes the price and opens `next`; refused below the price.
    void Buy(int price, const TemplateRef& next, const char* field);
};

} // namespace game
