/*
 * Sells entry to two further screens for gold. Opening the shop adds the click listeners and
 * registers ValidateButtons on the shared gold, so both buttons follow the balance. A click goes
 * to Buy with its price and template; Buy checks the gold, closes the shop, takes the price and
 * creates the next panel. Closing removes the click listeners.
 */
#include "game/UI/WeaponShopPanelController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "game/Save/SharedData.h"
#include "game/UI/UIPanel.h"
#include "game/UI/WeaponInfoController.h"

namespace game {

REGISTER_COMPONENT(WeaponShopPanelController);

WeaponShopPanelController::WeaponShopPanelController(const WeaponShopPanelController& other)
    : UIPanelController(other)
    , UpgradeButton(other.UpgradeButton)
    , RandWeaponButton(other.RandWeaponButton)
    , UpgradePanel(other.UpgradePanel)
    , RandWeaponPanel(other.RandWeaponPanel)
    , WeaponInfoPanelT1(other.WeaponInfoPanelT1)
    , WeaponInfoPanelT2(other.WeaponInfoPanelT2)
    , WeaponInfoPanelT3(other.WeaponInfoPanelT3)
    , weaponGroup(other.weaponGroup)
{
}

void WeaponShopPanelController::OnOpenPanel()
{
    UIPanelController::OnOpenPanel();
    if (Button* const b = UpgradeButton.Get()) b->onClick.AddListener(this, &WeaponShopPanelController::OnClickUpgrade);
    if (Button* const b = RandWeaponButton.Get()) b->onClick.AddListener(this, &WeaponShopPanelController::OnClickRemake);
    SharedData::Gold.Register([this](int gold) { ValidateButtons(gold); }, gameObject());
    // Sets the buttons from the current gold at once, without waiting for a change.
    ValidateButtons(SharedData::Gold.Value());
}

void WeaponShopPanelController::OnClosePanel()
{
    UIPanelController::OnClosePanel();
    if (Button* const b = UpgradeButton.Get()) b->onClick.RemoveAllListeners();
    if (Button* const b = RandWeaponButton.Get()) b->onClick.RemoveAllListeners();
}

void WeaponShopPanelController::ValidateButtons(int gold)
{
    // With 5 gold only the re-roll button is on; exactly 10 turns both on.
    if (Button* const b = UpgradeButton.Get()) b->SetInteractable(gold >= kUpgradePrice);
    if (Button* const b = RandWeaponButton.Get()) b->SetInteractable(gold >= kRemakePrice);
}

void WeaponShopPanelController::Buy(int price, const TemplateRef& next, const char* field)
{
    // Tested here as well as in ValidateButtons, so a click that arrives with too little gold
    // spends nothing and leaves the shop open.
    if (SharedData::Gold.Value() < price) return;
    // The template reference and gameObject() are still used below, so the shop object has to
    // outlive this call.
    ClosePanel();
    SharedData::Gold -= price;
    const GameObject* const root = next.Get();
    // CreatePanel is called on the template's own component, so the template's root object must
    // carry a UIPanel.
    const UIPanel* const panel = root != nullptr ? root->GetComponent<UIPanel>() : nullptr;
    if (panel == nullptr) {
        Log::Error("WeaponShopPanelController on \"{}\": {} is not a panel template", gameObject().name, field);
        return;
    }
    panel->CreatePanel();
}

void WeaponShopPanelController::OnClickUpgrade() { Buy(kUpgradePrice, UpgradePanel, "UpgradePanel"); }

void WeaponShopPanelController::OnClickRemake() { Buy(kRemakePrice, RandWeaponPanel, "RandWeaponPanel"); }

void WeaponShopPanelController::DisplayWeaponInfo()
{
    if (WeaponInfoController* const card = WeaponInfoPanelT1.Get()) card->DisplayWeapon(0);
    if (WeaponInfoController* const card = WeaponInfoPanelT2.Get()) card->DisplayWeapon(1);
    if (WeaponInfoController* const card = WeaponInfoPanelT3.Get()) card->DisplayWeapon(2);
}

} // namespace game
