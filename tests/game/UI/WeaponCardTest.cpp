// The weapon card and the weapon panels on the game's own templates: the
// card's texts (name, extra damage, properties in their rarity's colour,
// conditional properties, lit stars), each paid action's price and gate as the
// gold and keys change, no purchase below 0 or past the top level; the upgrade
// screen's free upgrades and close; the shop's prices; choosing one of two
// weapons; a new property roll on the property screen.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Characters/Character.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Save/SharedData.h"
#include "game/Shooters/Shooter.h"
#include "game/UI/UIElementController.h"
#include "game/UI/WeaponGetPanelController.h"
#include "game/UI/WeaponInfoController.h"
#include "game/UI/WeaponPropertyNewPanelController.h"
#include "game/UI/WeaponShopPanelController.h"
#include "game/UI/WeaponUpgradePanel.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"
#include "game/Weapon/CPropertyEffect.h"
#include "game/Weapon/Weapon.h"
#include "game/Weapon/WeaponConfig.h"
#include "tests/game/Screens/ScreensFixture.h"

namespace game::screentest {
namespace {

using PropertyLevel = WeaponProperty::PropertyLevel;
using PropertyType = WeaponProperty::PropertyType;

// The game's UI with the shipped player (its three starting weapons) as the
// level's current player, and the run values at 0.
class CardFixture : public ScreensFixture {
public:
    explicit CardFixture(bool withPlayer = true)
    {
        SharedData::Gold = 0;
        SharedData::KeyCount = 0;
        if (!withPlayer) return;
        const GameObject* prototype = database.LoadTemplate("templates/player/Character_Player.json");
        EXPECT_NE(prototype, nullptr);
        GameObject* const playerObject = Instantiate(*prototype);
        level->CurrentPlayer = playerObject->GetComponent<Character>();
        holder = playerObject->GetComponent<PlayerWeapon>();
        holder->AutoAttack = false;
        holder->Init();
    }
    ~CardFixture()
    {
        SharedData::Gold = 0;
        SharedData::KeyCount = 0;
    }

    // Opens the shipped upgrade screen.
    WeaponUpgradePanel* OpenUpgradeScreen()
    {
        EventManager::TriggerEvent(EventNames::PickWeapon);
        GameObject* const panel = Find("UpgradePanel", Count("UpgradePanel") - 1);
        return panel != nullptr ? panel->GetComponent<WeaponUpgradePanel>() : nullptr;
    }
    static std::string Shown(const Ref<GameObject>& label)
    {
        const Text* const text = label ? label->GetComponent<Text>() : nullptr;
        return text != nullptr ? text->GetText() : "(no label)";
    }
    static std::string ButtonLabel(const Ref<Button>& button)
    {
        const Text* const text = button ? button->gameObject().GetComponentInChildren<Text>() : nullptr;
        return text != nullptr ? text->GetText() : "(no label)";
    }
    static int LitStars(const WeaponInfoController& card)
    {
        int lit = 0;
        for (const Ref<GameObject>& star : card.WeaponStars) {
            const Transform* const child = star ? star->transform().Find("Star") : nullptr;
            lit += child != nullptr && child->gameObject().ActiveSelf() ? 1 : 0;
        }
        return lit;
    }
    static std::shared_ptr<WeaponProperty> Property(PropertyLevel lv, PropertyType type, float value)
    {
        auto property = std::make_shared<WeaponProperty>();
        property->Lv = lv;
        property->type = type;
        property->AttackUpMultiplier = value;
        property->AttackCDSub = value;
        return property;
    }

    PlayerWeapon* holder = nullptr;
};

// A weapon at level 2 with two rolled properties shows its name, the damage its
// upgrades add, each property in its rarity's colour and "锁定" for the free
// place, and two lit stars.
TEST(WeaponCard, ShowsTheWeaponsTextsColoursAndStars)
{
    CardFixture f;
    WeaponUpgradePanel* const screen = f.OpenUpgradeScreen();
    ASSERT_NE(screen, nullptr);
    WeaponInfoController* const card = screen->weaponController1.Get();
    ASSERT_NE(card, nullptr);
    const std::shared_ptr<Weapon> blaster = f.holder->weapons[0];
    ASSERT_TRUE(blaster);
    blaster->Upgrade();
    blaster->Upgrade();
    blaster->_properties.push_back(CardFixture::Property(PropertyLevel::Ordinary, PropertyType::AttackUp, 0.15f));
    blaster->_properties.push_back(CardFixture::Property(PropertyLevel::advanced, PropertyType::AttackSpeed, 0.1f));
    card->DisplayWeapon(0);

    EXPECT_EQ(CardFixture::Shown(card->WeaponName), blaster->_config->WeaponName);
    EXPECT_EQ(card->WeaponSprite->GetComponent<Image>()->GetSprite(), blaster->_config->WeaponSprite);
    EXPECT_EQ(CardFixture::Shown(card->WeaponDesc), "额外攻击:2") << "levels 1 and 2 add 1 each";
    EXPECT_EQ(CardFixture::Shown(card->WeaponProperty[0]), "<color=\"blue\">攻击力 +15%</color>");
    EXPECT_EQ(CardFixture::Shown(card->WeaponProperty[1]), "<color=\"purple\">攻击间隔 -10%</color>");
    EXPECT_EQ(CardFixture::Shown(card->WeaponProperty[2]), "锁定");
    EXPECT_EQ(CardFixture::LitStars(*card), 2);
    // The blaster's conditional properties: one at 3 stars, one locked until level 3.
    ASSERT_EQ(blaster->Ceffects.size(), 2u);
    EXPECT_EQ(CardFixture::Shown(card->WeaponConditionalProperty[0]), blaster->Ceffects[0]->GetDesc());
    EXPECT_NE(CardFixture::Shown(card->WeaponConditionalProperty[0]).find("\n<size=24>(持有3星激活)\n</size></color>"),
              std::string::npos);
    EXPECT_EQ(CardFixture::Shown(card->WeaponConditionalProperty[1]), "<sprite=0>3级解锁");

    // Each rarity's colour word, and black for any other.
    EXPECT_STREQ(WeaponInfoController::ColorWord(PropertyLevel::legendary), "red");
    EXPECT_STREQ(WeaponInfoController::ColorWord(static_cast<PropertyLevel>(7)), "black");
    EXPECT_EQ(WeaponInfoController::GetTypeName(0), "(热兵器)");
    EXPECT_EQ(WeaponInfoController::GetTypeName(1), "(冷兵器)");
    EXPECT_EQ(WeaponInfoController::GetTypeName(2), "(法杖)");
    EXPECT_EQ(WeaponInfoController::GetTypeName(3), "");

    // A weapon at level 0 lights no star.
    WeaponInfoController* const second = screen->weaponController2.Get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CardFixture::LitStars(*second), 0);
    EXPECT_EQ(CardFixture::Shown(second->WeaponDesc), "额外攻击:0");
}

// Conditional properties: one label per state, in order, with the state's own
// text; a label past the weapon's states stays empty.
TEST(WeaponCard, ShowsEachConditionalPropertysTextAndLeavesTheRestEmpty)
{
    CardFixture f;
    auto config = std::make_shared<WeaponConfig>(*f.holder->weapons[0]->_config);
    WeaponConditionalProperty gold;
    gold.propertyCondition = PropertyConditions::GoldCount;
    gold.GoldCountCondition = 100;
    gold.Desc = "金色子弹";
    config->conditionalProperties = {gold};
    const std::shared_ptr<Weapon> weapon = std::make_shared<Weapon>(config);
    WeaponUpgradePanel* const screen = f.OpenUpgradeScreen();
    WeaponInfoController* const card = screen->weaponController1.Get();
    card->DisplayWeapon(weapon);
    ASSERT_EQ(weapon->Ceffects.size(), 1u);
    ASSERT_EQ(card->WeaponConditionalProperty.size(), 2u);
    EXPECT_EQ(CardFixture::Shown(card->WeaponConditionalProperty[0]), weapon->Ceffects[0]->GetDesc());
    EXPECT_NE(CardFixture::Shown(card->WeaponConditionalProperty[0]).find("金色子弹"), std::string::npos);
    EXPECT_EQ(CardFixture::Shown(card->WeaponConditionalProperty[1]), "");
}

// The upgrade's price is the table's row for the weapon's level; the button
// follows the gold; a purchase takes the price, raises the level and shows the
// next price; at the top level the button stays off and nothing is sold.
TEST(WeaponCard, UpgradeIsPricedByTheTableAndGatedByTheGold)
{
    CardFixture f;
    WeaponInfoController* const card = f.OpenUpgradeScreen()->weaponController1.Get();
    const std::shared_ptr<Weapon> blaster = card->weapon;
    ASSERT_TRUE(blaster);
    blaster->Upgrade();
    blaster->Upgrade();
    card->DisplayWeapon(blaster);
    Button* const button = card->UpgradeBtn.Get();
    const BtnController* const looks = button->GetComponent<BtnController>();
    EXPECT_EQ(CardFixture::ButtonLabel(card->UpgradeBtn), "升级(110金币)") << "row 2 of the table";
    SharedData::Gold = 109;
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->GetComponent<Image>()->GetColor(), looks->DisableColor);
    SharedData::Gold = 110;
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_EQ(button->GetComponent<Image>()->GetColor(), looks->EnableColor);

    f.Tap(button->gameObject());
    EXPECT_EQ(SharedData::Gold.Value(), 0);
    EXPECT_EQ(blaster->Lv.Value(), 3);
    EXPECT_EQ(CardFixture::ButtonLabel(card->UpgradeBtn), "升级(160金币)");
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(CardFixture::LitStars(*card), 3);

    // Short of the price the action itself refuses.
    SharedData::Gold = 159;
    card->Upgrade();
    EXPECT_EQ(SharedData::Gold.Value(), 159);
    EXPECT_EQ(blaster->Lv.Value(), 3);

    // At the top level: off whatever the gold, and nothing is taken.
    while (blaster->Upgradable()) blaster->Upgrade();
    SharedData::Gold = 5000;
    card->DisplayWeapon(blaster);
    EXPECT_FALSE(button->IsInteractable());
    card->Upgrade();
    EXPECT_EQ(SharedData::Gold.Value(), 5000);
    EXPECT_EQ(blaster->Lv.Value(), blaster->MaxLv);
}

// A re-roll costs twice RandCoinNeeded (20); its button is interactable from 20 gold.
TEST(WeaponCard, ReRollCostsTwentyAndFollowsTheGold)
{
    CardFixture f;
    WeaponInfoController* const card = f.OpenUpgradeScreen()->weaponController1.Get();
    Button* const button = card->RandPropertyBtn.Get();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(card->RandCoinNeeded, 10);
    SharedData::Gold = 19;
    EXPECT_FALSE(button->IsInteractable());
    card->RandProperty();
    EXPECT_EQ(SharedData::Gold.Value(), 19) << "refused below the price";
    SharedData::Gold = 20;
    EXPECT_TRUE(button->IsInteractable());
    f.Tap(button->gameObject());
    EXPECT_EQ(SharedData::Gold.Value(), 0);
    EXPECT_FALSE(button->IsInteractable());
}

// A new property costs one key, while fewer than three are rolled.
TEST(WeaponCard, ANewPropertyCostsAKeyUpToThree)
{
    CardFixture f;
    WeaponInfoController* const card = f.OpenUpgradeScreen()->weaponController1.Get();
    const std::shared_ptr<Weapon> blaster = card->weapon;
    blaster->AddRandomProperty();
    blaster->AddRandomProperty();
    ASSERT_EQ(blaster->_properties.size(), 2u);
    Button* const button = card->UnlockPropertyBtn.Get();
    card->DisplayWeapon(blaster);
    EXPECT_FALSE(button->IsInteractable()) << "no key";
    SharedData::KeyCount = 1;
    EXPECT_TRUE(button->IsInteractable());
    f.Tap(button->gameObject());
    EXPECT_EQ(SharedData::KeyCount.Value(), 0);
    EXPECT_EQ(blaster->_properties.size(), 3u);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_NE(CardFixture::Shown(card->WeaponProperty[2]), "锁定");

    // Three rolled: another key buys nothing.
    SharedData::KeyCount = 2;
    EXPECT_FALSE(button->IsInteractable());
    card->UnlockProperty();
    EXPECT_EQ(SharedData::KeyCount.Value(), 2);
    EXPECT_EQ(blaster->_properties.size(), 3u);
}

// Every card alive follows the gold: two screens, both re-validate.
TEST(WeaponCard, EveryOpenCardFollowsTheGold)
{
    CardFixture f;
    WeaponInfoController* const first = f.OpenUpgradeScreen()->weaponController1.Get();
    WeaponInfoController* const second = f.OpenUpgradeScreen()->weaponController1.Get();
    ASSERT_NE(first, second);
    SharedData::Gold = 40;
    EXPECT_TRUE(first->UpgradeBtn->IsInteractable());
    EXPECT_TRUE(second->UpgradeBtn->IsInteractable());
    SharedData::Gold = 39;
    EXPECT_FALSE(first->UpgradeBtn->IsInteractable());
    EXPECT_FALSE(second->UpgradeBtn->IsInteractable());
}

// The upgrade screen: each weapon button upgrades its card's weapon at no cost,
// as often as it is pressed; a card for an empty slot removes itself; the close
// button closes the screen before it raises "FinishEquipWeapon".
TEST(UpgradeScreen, FreeUpgradesAnEmptySlotAndTheClose)
{
    CardFixture f;
    f.holder->weapons[2].reset();
    WeaponUpgradePanel* const screen = f.OpenUpgradeScreen();
    ASSERT_NE(screen, nullptr);
    f.Tick();
    EXPECT_FALSE(screen->weaponController3) << "the empty slot's card went";
    EXPECT_FALSE(screen->weapon3Btn) << "with its button";
    SharedData::Gold = 7;
    const std::shared_ptr<Weapon> fan = f.holder->weapons[1];
    for (int i = 0; i < 3; ++i) f.Tap(screen->weapon2Btn->gameObject());
    EXPECT_EQ(fan->Lv.Value(), 3);
    EXPECT_EQ(SharedData::Gold.Value(), 7);
    EXPECT_EQ(CardFixture::LitStars(*screen->weaponController2), 3);
    EXPECT_EQ(CardFixture::ButtonLabel(screen->weaponController2->UpgradeBtn), "升级(160金币)");

    bool closedFirst = false;
    const Ref<UIPanel> panel(screen->_panel());
    EventManager::StartListening(EventNames::FinishEquipWeapon, EventManager::Listener(std::function<void()>([&] {
                                     closedFirst = panel && panel->IsClosed();
                                 })));
    f.Tap(screen->CloseBtn->gameObject());
    EXPECT_TRUE(closedFirst);
    EXPECT_EQ(Time::TimeScale(), 1.0f) << "the pause ends with it";
}

// A live panel made here on the canvas: a UIPanel with its content node and the controller.
template <class Controller>
Controller* MakePanel(CardFixture& f, const std::string& name)
{
    GameObject* const root = GameObject::Create(name, &f.canvas->transform());
    UIPanel* const panel = root->AddComponent<UIPanel>();
    GameObject* const node = GameObject::Create("Node", &root->transform());
    panel->PanelNode = &node->transform();
    return root->AddComponent<Controller>();
}

Button* MakeButton(UIPanelController& panel, const std::string& name)
{
    return GameObject::Create(name, panel._panel()->PanelNode.Get())->AddComponent<Button>();
}

WeaponInfoController* MakeCard(CardFixture& f, UIPanelController& panel)
{
    const GameObject* const prototype = f.database.LoadTemplate("templates/ui/WeaponCard.json");
    EXPECT_NE(prototype, nullptr);
    return Instantiate(*prototype, panel._panel()->PanelNode.Get())->GetComponent<WeaponInfoController>();
}

// The shop's upgrade button takes 10 gold and opens the upgrade screen, its
// re-roll button 2 and opens the re-roll screen, each closing the shop first;
// short of the price a button is off and takes nothing.
TEST(WeaponShop, UpgradeTakesTenAndRemakeTakesTwo)
{
    CardFixture f;
    const auto open = [&f] {
        auto* const shop = MakePanel<WeaponShopPanelController>(f, "Shop");
        shop->UpgradeButton = MakeButton(*shop, "Upgrade");
        shop->RandWeaponButton = MakeButton(*shop, "Remake");
        shop->UpgradePanel = f.Template("templates/ui/UpgradePanel.json");
        shop->RandWeaponPanel = f.PlainPanel("RerollPanel");
        shop->OpenPanel();
        return shop;
    };
    SharedData::Gold = 15;
    WeaponShopPanelController* const shop = open();
    shop->UpgradeButton->onClick.Invoke();
    EXPECT_EQ(SharedData::Gold.Value(), 5);
    EXPECT_TRUE(shop->_panel()->IsClosed());
    EXPECT_EQ(f.Count("UpgradePanel"), 1);

    WeaponShopPanelController* const poor = open();
    EXPECT_FALSE(poor->UpgradeButton->IsInteractable()) << "5 gold does not pay 10";
    EXPECT_TRUE(poor->RandWeaponButton->IsInteractable());
    poor->UpgradeButton->onClick.Invoke();
    EXPECT_EQ(SharedData::Gold.Value(), 5) << "never below 0";
    EXPECT_FALSE(poor->_panel()->IsClosed());
    poor->RandWeaponButton->onClick.Invoke();
    EXPECT_EQ(SharedData::Gold.Value(), 3);
    EXPECT_TRUE(poor->_panel()->IsClosed());
    EXPECT_EQ(f.Count("RerollPanel"), 1);
}

// Choosing one of two weapons: the cards show both; the second button puts the
// second into the player's slots (slot 0 when all three are filled) and closes.
TEST(WeaponChoice, TheSecondButtonTakesTheSecondWeapon)
{
    CardFixture f;
    auto* const choice = MakePanel<WeaponGetPanelController>(f, "Choice");
    choice->info1 = MakeCard(f, *choice);
    choice->info2 = MakeCard(f, *choice);
    choice->btn1 = MakeButton(*choice, "Take1");
    choice->btn2 = MakeButton(*choice, "Take2");
    choice->OpenPanel();
    const std::shared_ptr<Weapon> before = f.holder->weapons[1]->_config->CreateWeapon();
    const std::shared_ptr<Weapon> after = f.holder->weapons[2]->_config->CreateWeapon();
    choice->SetWeapon(before, after);
    EXPECT_EQ(CardFixture::Shown(choice->info1->WeaponName), before->_config->WeaponName);
    EXPECT_EQ(CardFixture::Shown(choice->info2->WeaponName), after->_config->WeaponName);

    choice->btn2->onClick.Invoke();
    EXPECT_EQ(f.holder->weapons[0], after);
    EXPECT_TRUE(choice->_panel()->IsClosed());
}

// The property screen rolls a new property into the record of the shooter of
// the card's weapon.
TEST(PropertyScreen, AWeaponButtonRollsThatShootersProperty)
{
    CardFixture f;
    auto* const screen = MakePanel<WeaponPropertyNewPanelController>(f, "Properties");
    screen->weaponController1 = MakeCard(f, *screen);
    screen->weaponController2 = MakeCard(f, *screen);
    screen->weaponController3 = MakeCard(f, *screen);
    screen->weapon1Btn = MakeButton(*screen, "W1");
    screen->CloseBtn = MakeButton(*screen, "Close");
    screen->OpenPanel();
    const std::shared_ptr<Shooter> shooter = f.holder->weapons[0]->_shooter;
    ASSERT_TRUE(shooter);
    ASSERT_TRUE(shooter->property);
    EXPECT_EQ(screen->weaponController1->shooterInstance, shooter);
    EXPECT_EQ(shooter->property->type, PropertyType::Null);
    screen->weapon1Btn->onClick.Invoke();
    EXPECT_NE(shooter->property->type, PropertyType::Null);
    screen->CloseBtn->onClick.Invoke();
    EXPECT_TRUE(screen->_panel()->IsClosed());
}

} // namespace
} // namespace game::screentest
