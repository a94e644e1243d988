#pragma once

// The weapon card: one weapon's name, picture, level stars, the damage its
// upgrades add ("额外攻击:" and the value), its rolled random properties in
// their rarity's colour (or "锁定" for a place still free), its conditional
// properties, and up to three paid actions on it:
//
//   upgrade       UpgradeBtn          "WeaponUpgrade.csv" row Lv, column 1, in gold: "升级(N金币)"
//   re-roll       RandPropertyBtn     2 x RandCoinNeeded gold (interactable flag only)
//   new property  UnlockPropertyBtn   1 key, while fewer than three are rolled
//
// Every card follows the gold and the keys for as long as its object lives:
// each change re-validates its buttons. A button is on only while the player
// can pay and the action can happen: the upgrade is off at the weapon's top
// level, and no action ever takes the gold or keys below 0. A card shown for
// an empty slot removes itself.
//
// In data (paths in the card's template):
//   { "type": "WeaponInfoController", "WeaponSprite": "Icon", "WeaponName": "Name", "WeaponDesc": "Desc",
//     "WeaponProperty": ["P0", "P1", "P2"], "WeaponConditionalProperty": ["C0", "C1"],
//     "WeaponStars": ["Stars/S0", ...], "UpgradeBtn": "Upgrade", "RandPropertyBtn": "Reroll",
//     "UnlockPropertyBtn": "Unlock", "RandCoinNeeded": 10 }

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FieldRules.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Common.h"
#include "game/Weapon/WeaponProperty.h"

namespace game {

class PlayerWeapon;
class Shooter;
class Weapon;

class WeaponInfoController : public Behaviour {
    ENGINE_COMPONENT(WeaponInfoController)
    WeaponInfoController() = default;
    // A copy shows no weapon yet.
    WeaponInfoController(const WeaponInfoController& other);
    WeaponInfoController& operator=(const WeaponInfoController&) = delete;

    // The shooter whose property record the property panel re-rolls.
    std::shared_ptr<Shooter> shooterInstance;
    Ref<GameObject> WeaponSprite;
    Ref<GameObject> WeaponName;
    Ref<GameObject> WeaponDesc;
    // One label per random-property place (at least three).
    std::vector<Ref<GameObject>> WeaponProperty;
    // One label per conditional property shown.
    std::vector<Ref<GameObject>> WeaponConditionalProperty;
    // Placed in the layout; the card does not write it.
    Ref<GameObject> WeaponLv;
    // The level stars, each with a child "Star".
    std::vector<Ref<GameObject>> WeaponStars;
    Ref<Button> UpgradeBtn;
    Ref<Button> RandPropertyBtn;
    Ref<Button> UnlockPropertyBtn;
    // Half the price of a re-roll.
    int RandCoinNeeded = 10;
    // The current upgrade price, from the table at every validation.
    int UpgradeCoinNeeded = 30;
    // The weapon shown.
    std::shared_ptr<Weapon> weapon;
    int coinNeedUp = 0;

    // The current player's weapon holder, or null.
    PlayerWeapon* playerWeapon() const;

    // Shows the weapon in slot `index` of the player (an empty slot removes the card).
    void DisplayWeapon(int index);
    void DisplayWeapon(std::shared_ptr<Weapon> shown);

    void ValidateUpgradeBtn(int goldValue);
    void ValidateRandPropertyBtn(int goldValue);
    void ValidataUnlockPropertyBtn(int value);

    // The three paid actions; each refuses what the player cannot pay.
    void Upgrade();
    void RandProperty();
    void UnlockProperty();

    // "(热兵器)", "(冷兵器)", "(法杖)" for the slot types 0, 1, 2; "" otherwise.
    static std::string GetTypeName(int index);
    // Gold price of upgrading a weapon from level `lv` ("WeaponUpgrade.csv").
    static int UpgradePrice(int lv);
    // The colour word of a rarity: "blue", "purple", "red"; "black" for any other.
    static const char* ColorWord(game::WeaponProperty::PropertyLevel level);
    // A property's text in its rarity's colour tag.
    static std::string PropertyText(const game::WeaponProperty& property);

    static bool EnoughPropertyLabels(const std::vector<Ref<GameObject>>& labels);

    template <class V>
    void Fields(V& v)
    {
        v("WeaponSprite", WeaponSprite);
        v("WeaponName", WeaponName);
        v("WeaponDesc", WeaponDesc);
        v("WeaponProperty", WeaponProperty,
          Rule(&WeaponInfoController::EnoughPropertyLabels, "needs a label for each of the three property places"));
        v("WeaponConditionalProperty", WeaponConditionalProperty);
        v("WeaponLv", WeaponLv);
        v("WeaponStars", WeaponStars);
        v("UpgradeBtn", UpgradeBtn);
        v("RandPropertyBtn", RandPropertyBtn);
        v("UnlockPropertyBtn", UnlockPropertyBtn);
        v("RandCoinNeeded", RandCoinNeeded, AtLeast(0));
        v("UpgradeCoinNeeded", UpgradeCoinNeeded, AtLeast(0));
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleRandPropertyBtn();
    void HandleUpgradeBtn();
    void HandleUnlockProperyBtn();
    void ValidateAll();

    bool registered_ = false;
};

} // namespace game
