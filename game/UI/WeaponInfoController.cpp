/*
 * Draws one weapon on a card and runs the paid actions on it. DisplayWeapon stores the weapon,
 * validates the buttons and fills the labels; the validators compare prices with the shared gold
 * and keys. OnEnable adds the click listeners and, the first time, registers the validators;
 * OnDisable removes only the clicks. An action checks the balance again, changes the weapon and
 * the balance, then calls DisplayWeapon to redraw.
 */
#include "game/UI/WeaponInfoController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "game/Characters/Character.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Managers/LevelManager.h"
#include "game/Save/SharedData.h"
#include "game/Shooters/Shooter.h"
#include "game/UI/UIElementController.h"
#include "game/UI/UIStarController.h"
#include "game/Utils/ReadFile.h"
#include "game/Weapon/CPropertyEffect.h"
#include "game/Weapon/Weapon.h"
#include "game/Weapon/WeaponConfig.h"

namespace game {

REGISTER_COMPONENT(WeaponInfoController);

namespace {

constexpr const char* kUpgradeTable = "WeaponUpgrade.csv";

BtnController* LooksOf(const Ref<Button>& button)
{
    Button* const b = button.Get();
    return b != nullptr ? b->GetComponent<BtnController>() : nullptr;
}

// A BtnController, where present, is given the whole switch; a plain button only has its
// interactable flag set, and a missing one is ignored.
void SetButtonOn(const Ref<Button>& button, bool on)
{
    if (BtnController* const looks = LooksOf(button)) {
        if (on) {
            looks->EnableButton();
        } else {
            looks->DisableButton();
        }
    } else if (Button* const b = button.Get()) {
        b->SetInteractable(on);
    }
}

} // namespace

// Leaves out registered_ as well as the weapon and shooter: a copy has to register its own
// validators, bound to its own object.
WeaponInfoController::WeaponInfoController(const WeaponInfoController& other)
    : Behaviour(other)
    , WeaponSprite(other.WeaponSprite)
    , WeaponName(other.WeaponName)
    , WeaponDesc(other.WeaponDesc)
    , WeaponProperty(other.WeaponProperty)
    , WeaponConditionalProperty(other.WeaponConditionalProperty)
    , WeaponLv(other.WeaponLv)
    , WeaponStars(other.WeaponStars)
    , UpgradeBtn(other.UpgradeBtn)
    , RandPropertyBtn(other.RandPropertyBtn)
    , UnlockPropertyBtn(other.UnlockPropertyBtn)
    , RandCoinNeeded(other.RandCoinNeeded)
    , UpgradeCoinNeeded(other.UpgradeCoinNeeded)
{
}

// Serves as the field rule for WeaponProperty; extra labels pass, but DisplayWeapon writes only
// the first PropertyMaxCount of them.
bool WeaponInfoController::EnoughPropertyLabels(const std::vector<Ref<GameObject>>& labels)
{
    return labels.size() >= static_cast<std::size_t>(Weapon::PropertyMaxCount);
}

PlayerWeapon* WeaponInfoController::playerWeapon() const
{
    const LevelManager* const level = LevelManager::Instance();
    Character* const player = level != nullptr ? level->CurrentPlayer.Get() : nullptr;
    return player != nullptr ? player->gameObject().GetComponent<PlayerWeapon>() : nullptr;
}

void WeaponInfoController::OnEnable()
{
    HandleRandPropertyBtn();
    HandleUpgradeBtn();
    HandleUnlockProperyBtn();
    // Set only after all three handlers have run, since each tests it to decide whether to
    // register. On later enables they add just the click listener that OnDisable removed, so no
    // validator is registered twice.
    registered_ = true;
}

// Removes listeners by object and method, so others on the same buttons stay. The validators
// remain registered while the card is disabled.
void WeaponInfoController::OnDisable()
{
    if (Button* const b = RandPropertyBtn.Get()) b->onClick.RemoveListener(this, &WeaponInfoController::RandProperty);
    if (Button* const b = UpgradeBtn.Get()) b->onClick.RemoveListener(this, &WeaponInfoController::Upgrade);
    if (Button* const b = UnlockPropertyBtn.Get()) {
        b->onClick.RemoveListener(this, &WeaponInfoController::UnlockProperty);
    }
}

// Each adds the action to its button's click, then (once a card: the
// registration lasts until the card's object goes) its validator to the value.
void WeaponInfoController::HandleRandPropertyBtn()
{
    if (Button* const b = RandPropertyBtn.Get()) b->onClick.AddListener(this, &WeaponInfoController::RandProperty);
    if (!registered_) {
        SharedData::Gold.Register([this](int gold) { ValidateRandPropertyBtn(gold); }, gameObject());
    }
}

void WeaponInfoController::HandleUpgradeBtn()
{
    if (Button* const b = UpgradeBtn.Get()) b->onClick.AddListener(this, &WeaponInfoController::Upgrade);
    if (!registered_) SharedData::Gold.Register([this](int gold) { ValidateUpgradeBtn(gold); }, gameObject());
}

void WeaponInfoController::HandleUnlockProperyBtn()
{
    if (Button* const b = UnlockPropertyBtn.Get()) b->onClick.AddListener(this, &WeaponInfoController::UnlockProperty);
    if (!registered_) {
        SharedData::KeyCount.Register([this](int keys) { ValidataUnlockPropertyBtn(keys); }, gameObject());
    }
}

void WeaponInfoController::ValidateAll()
{
    ValidateRandPropertyBtn(SharedData::Gold.Value());
    ValidateUpgradeBtn(SharedData::Gold.Value());
    ValidataUnlockPropertyBtn(SharedData::KeyCount.Value());
}

int WeaponInfoController::UpgradePrice(int lv) { return ReadFile::ReadCSVInt(kUpgradeTable, lv, 1); }

void WeaponInfoController::ValidateUpgradeBtn(int goldValue)
{
    // A validator can run before a weapon is set, because registration happens on enable.
    if (!UpgradeBtn || !weapon) return;
    UpgradeCoinNeeded = UpgradePrice(weapon->Lv.Value());
    UIElementController::SetText(&UpgradeBtn->gameObject(), "升级(" + std::to_string(UpgradeCoinNeeded) + "金币)");
    // Having exactly the price is enough: at a price of 30, 30 gold turns the button on and 29
    // turns it off. At the top level it is off whatever the gold.
    SetButtonOn(UpgradeBtn, goldValue >= UpgradeCoinNeeded && weapon->Upgradable());
}

void WeaponInfoController::ValidateRandPropertyBtn(int goldValue)
{
    // Unlike the other two validators this needs no weapon: with RandCoinNeeded at 10 the button
    // is on from 20 gold.
    if (Button* const b = RandPropertyBtn.Get()) b->SetInteractable(goldValue >= 2 * RandCoinNeeded);
}

void WeaponInfoController::ValidataUnlockPropertyBtn(int value)
{
    if (!UnlockPropertyBtn || !weapon) return;
    SetButtonOn(UnlockPropertyBtn,
                value > 0 && weapon->_properties.size() < static_cast<std::size_t>(Weapon::PropertyMaxCount));
}

void WeaponInfoController::Upgrade()
{
    if (!weapon) return;
    // Reads the price from the table again, so the charge follows the weapon's present level and
    // not the last validation.
    UpgradeCoinNeeded = UpgradePrice(weapon->Lv.Value());
    // No purchase past the top level or below 0 gold.
    if (!weapon->Upgradable() || SharedData::Gold.Value() < UpgradeCoinNeeded) {
        ValidateAll();
        return;
    }
    // The level rises before the gold falls, so validators run by the gold change already price
    // the next level.
    weapon->Upgrade();
    SharedData::Gold -= UpgradeCoinNeeded;
    DisplayWeapon(weapon);
}

void WeaponInfoController::RandProperty()
{
    if (!weapon) return;
    // Kept in a local so that the check and the charge use one amount, 20 gold for a
    // RandCoinNeeded of 10.
    const int price = 2 * RandCoinNeeded;
    if (SharedData::Gold.Value() < price) {
        ValidateAll();
        return;
    }
    weapon->RandAllProperty();
    SharedData::Gold -= price;
    DisplayWeapon(weapon);
}

void WeaponInfoController::UnlockProperty()
{
    if (!weapon) return;
    if (SharedData::KeyCount.Value() <= 0 ||
        weapon->_properties.size() >= static_cast<std::size_t>(Weapon::PropertyMaxCount)) {
        ValidateAll();
        return;
    }
    SharedData::KeyCount -= 1;
    weapon->AddRandomProperty();
    // Validates again as well as redrawing, which matters here because the key was taken before
    // the property count grew.
    DisplayWeapon(weapon);
}

void WeaponInfoController::DisplayWeapon(int index)
{
    const PlayerWeapon* const holder = playerWeapon();
    std::shared_ptr<Weapon> slot;
    // A missing holder, a negative index or one past the end leaves the slot null, and the other
    // overload then removes the card.
    if (holder != nullptr && index >= 0 && index < static_cast<int>(holder->weapons.size())) {
        slot = holder->weapons[static_cast<std::size_t>(index)];
    }
    DisplayWeapon(std::move(slot));
}

void WeaponInfoController::DisplayWeapon(std::shared_ptr<Weapon> shown)
{
    if (!shown) {
        // Hidden at once, gone at the end of the frame.
        gameObject().SetActive(false);
        Destroy(&gameObject());
        return;
    }
    weapon = std::move(shown);
    // Has to follow the assignment, as the validators read the level and the property count from
    // the stored weapon.
    ValidateAll();

    if (weapon->_config) {
        UIElementController::SetText(WeaponName.Get(), weapon->_config->WeaponName);
        if (GameObject* const sprite = WeaponSprite.Get()) UIElementController::SetImage(sprite, weapon->_config->WeaponSprite);
    }
    // Labels beyond the last effect get empty text, so nothing remains from a weapon shown
    // earlier.
    for (std::size_t i = 0; i < WeaponConditionalProperty.size(); ++i) {
        const std::shared_ptr<CPropertyEffect> state = i < weapon->Ceffects.size() ? weapon->Ceffects[i] : nullptr;
        UIElementController::SetText(WeaponConditionalProperty[i].Get(), state ? state->GetDesc() : std::string());
    }
    // Feeding in 0 leaves only what the processor adds; without a shooter or a processor the label
    // shows 0.
    const int added = weapon->_shooter && weapon->_shooter->DmgUpgradeProcessor
                          ? weapon->_shooter->DmgUpgradeProcessor->ProcessData(0)
                          : 0;
    UIElementController::SetText(WeaponDesc.Get(), "额外攻击:" + std::to_string(added));
    // With one property rolled and three places, the first label shows its text and the other two
    // the locked word.
    for (int i = 0; i < Weapon::PropertyMaxCount && i < static_cast<int>(WeaponProperty.size()); ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const bool rolled = at < weapon->_properties.size() && weapon->_properties[at];
        UIElementController::SetText(WeaponProperty[at].Get(), rolled ? PropertyText(*weapon->_properties[at]) : "锁定");
    }
    // A temporary controller over a copy of the star references is enough, since it only switches
    // objects; level 2 lights the first two stars.
    UIStarController(WeaponStars).SetActiveStar(weapon->Lv.Value());
}

std::string WeaponInfoController::GetTypeName(int index)
{
    switch (index) {
    case 0: return "(热兵器)";
    case 1: return "(冷兵器)";
    case 2: return "(法杖)";
    default: return "";
    }
}

const char* WeaponInfoController::ColorWord(game::WeaponProperty::PropertyLevel level)
{
    switch (level) {
    case game::WeaponProperty::PropertyLevel::Ordinary: return "blue";
    case game::WeaponProperty::PropertyLevel::advanced: return "purple";
    case game::WeaponProperty::PropertyLevel::legendary: return "red";
    }
    return "black";
}

std::string WeaponInfoController::PropertyText(const game::WeaponProperty& property)
{
    return std::string("<color=\"") + ColorWord(property.Lv) + "\">" + property.GetPropertyDesc() + "</color>";
}

} // namespace game
