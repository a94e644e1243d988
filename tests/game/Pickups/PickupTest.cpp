// Pickups on the field: the collection delay, who may collect, the pull toward
// the player after "FinishEquipWeapon" (per frame, also while paused), the
// labels, and the effects of the direct kinds and the weapon pickup.

#include "tests/game/Pickups/PickupFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/Characters/CharacterHealth.h"
#include "game/Characters/EnemyHealth.h"
#include "game/Characters/PlayerAttributes.h"
#include "game/Characters/PlayerHp.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Pickups/Coin.h"
#include "game/Pickups/PickableAttribute.h"
#include "game/Pickups/PickableBomb.h"
#include "game/Pickups/PickableEquipment.h"
#include "game/Pickups/PickableHpRecover.h"
#include "game/Pickups/PickableResources.h"
#include "game/Weapon/Weapon.h"
#include "game/Weapon/WeaponConfig.h"

namespace game::pickup_test {
namespace {

using ::testing::ElementsAre;

// Each test builds a small field of touchers and pickups, advances it frame by frame with Tick,
// and reads the outcome from SharedData, the level's registry or the recorded events. Collection
// is reached in two ways: the early tests let a collider overlap happen after the delay, while the
// later ones call OnPick directly, so that neither delay nor position matters. Destruction is
// requested first and carried out in a following frame, so tests either check the request at once
// or Tick before expecting the object gone.
class PickupTest : public PickupField {};

TEST_F(PickupTest, ACoinUnderThePlayerIsCollectedOnTheFirstPhysicsStepAfterItsDelay)
{
    MakeToucher({}, Character::CharacterTeam::Player, /*current=*/true);
    Coin* const coin = MakePickup<Coin>({});
    coin->Value = 3;
    // The Ref turns false once the coin is destroyed, which lets the loop and the last check ask
    // about the coin without touching a dead pointer.
    const Ref<Coin> ref(coin);
    Tick();
    ASSERT_TRUE(Registered(coin));
    ASSERT_FALSE(coin->_collider->Enabled());
    const float start = coin->StartTime;

    // The frame whose frame step finds the delay over switches the collider
    // on; the physics step of the next frame sees the overlap.
    int frames = 0;
    // ref is tested first so that a coin destroyed too early is not dereferenced. The bound of 100
    // frames ends the loop if the collider never comes on, and the checks below then fail instead
    // of the test hanging.
    while (ref && !coin->_collider->Enabled() && frames < 100) {
        EXPECT_EQ(SharedData::Gold.Value(), 0) << "collected before its delay, at " << Time::TimeSinceStart() - start;
        Tick();
        ++frames;
    }
    ASSERT_TRUE(ref);
    // The two bounds together pin the exact frame: the elapsed time is past 0.5 s now, but was not
    // yet past it one frame earlier, so it lies above 0.5 and at most at 0.5 + kFrame.
    EXPECT_GT(Time::TimeSinceStart() - start, 0.5f);
    EXPECT_LE(Time::TimeSinceStart() - kFrame - start, 0.5f);
    EXPECT_EQ(SharedData::Gold.Value(), 0);
    Tick();
    EXPECT_EQ(SharedData::Gold.Value(), 3);
    EXPECT_FALSE(Registered(coin));
    // One more frame lets the destruction go through, and the unchanged total of 3 shows that the
    // coin does not pay twice.
    Tick();
    EXPECT_FALSE(ref) << "the coin leaves the field";
    EXPECT_EQ(SharedData::Gold.Value(), 3);
}

// The registry takes what it is given: a pickup registered twice and removed
// once is still on the level's list.
TEST_F(PickupTest, TheRegistryKeepsOneEntryOfAPickupRegisteredTwiceAndRemovedOnce)
{
    Coin* const coin = MakePickup<Coin>({});
    Tick();
    ASSERT_TRUE(Registered(coin));
    LevelManager* const registry = LevelManager::Instance();
    // The coin already registered itself during its first Tick, so this adds a second entry. The
    // removals below then take the list from two entries to one, then to none, and the last one
    // meets an empty list.
    registry->RegisterPickUp(Ref<PickableObjects>(coin));
    registry->RemovePickUp(Ref<PickableObjects>(coin));
    EXPECT_TRUE(Registered(coin));
    registry->RemovePickUp(Ref<PickableObjects>(coin));
    EXPECT_FALSE(Registered(coin));
    registry->RemovePickUp(Ref<PickableObjects>(coin)); // absent: nothing happens
    EXPECT_TRUE(registry->pickableObjs.empty());
}

TEST_F(PickupTest, TwoPlayersTouchingInOneStepCollectItOnce)
{
    MakeToucher({}, Character::CharacterTeam::Player, /*current=*/true);
    // Standing 0.1 from the first player, this one overlaps the coin in the same physics step.
    // With a Value of 1, a double collection would show as 2 gold.
    MakeToucher({0.1f, 0.0f, 0.0f}, Character::CharacterTeam::Player);
    MakePickup<Coin>({})->Value = 1;
    Tick(40);
    EXPECT_EQ(SharedData::Gold.Value(), 1);
}

TEST_F(PickupTest, NothingButAPlayerTeamCharacterCollects)
{
    struct Case {
        const char* name;
        bool character;
        Character::CharacterTeam team;
    };
    const Case cases[] = {
        {"an enemy", true, Character::CharacterTeam::Enemy},
        {"a body without a character", false, Character::CharacterTeam::Player},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Character* const toucher = MakeToucher({}, c.team);
        // The body is fetched before the character may be destroyed, because the cleanup below
        // still needs it. Destroying the component alone leaves an object that can touch the coin
        // but has no Character to collect with.
        GameObject* const body = &toucher->gameObject();
        if (!c.character) Destroy(toucher);
        Coin* const coin = MakePickup<Coin>({});
        Tick(60);
        EXPECT_EQ(SharedData::Gold.Value(), 0);
        EXPECT_TRUE(Registered(coin));
        EXPECT_FALSE(coin->gameObject().IsDestroyRequested());
        // Both cases share one field, so the coin and the body must go, and the Tick must carry
        // that out, before the next case puts its own at the same place.
        Destroy(&coin->gameObject());
        Destroy(body);
        Tick();
    }
}

TEST_F(PickupTest, APickupNotPickableIsNotCollected)
{
    MakeToucher({}, Character::CharacterTeam::Player, /*current=*/true);
    Coin* const coin = MakePickup<Coin>({});
    coin->Pickable = false;
    // Sixty frames are well past the collection delay, which leaves the cleared flag as the only
    // thing holding the coin back.
    Tick(60);
    EXPECT_EQ(SharedData::Gold.Value(), 0);
    EXPECT_TRUE(Registered(coin));
}

// Each frame leaves 0.9 of the distance, whatever the frame's length: 10 becomes 9, then 8.1, and
// after ten frames about 3.487. A pull scaled by frame time would give three different results for
// the three frame lengths. Each length gets a world of its own, so no time or position carries
// over.
TEST(PickupPull, TenFramesAfterFinishEquipWeaponAPickupHasClosedAllButPoint9ToTheTenthWhateverTheFrameTime)
{
    for (const float frame : {0.005f, 0.02f, 0.1f}) {
        SCOPED_TRACE(frame);
        PickupWorld f;
        f.MakeToucher({}, Character::CharacterTeam::Player, /*current=*/true);
        Coin* const coin = f.MakePickup<Coin>({10.0f, 0.0f, 0.0f});
        coin->EnableDelay = 100.0f; // never collected here
        f.world.Tick(frame);
        EXPECT_FALSE(coin->moveToPlayer);
        EventManager::TriggerEvent(EventNames::FinishEquipWeapon);
        // The flag is already set when TriggerEvent returns, with no frame in between; the
        // movement itself starts with the next Tick.
        EXPECT_TRUE(coin->moveToPlayer);
        for (int i = 0; i < 10; ++i) f.world.Tick(frame);
        EXPECT_NEAR(coin->transform().Position().x, 10.0f * std::pow(0.9f, 10.0f), 1e-3f);
        EXPECT_FLOAT_EQ(coin->transform().Position().y, 0.0f);
    }
}

TEST_F(PickupTest, WhilePausedAPulledPickupClosesInButIsCollectedOnlyWhenPhysicsResumes)
{
    Character* const player = MakeToucher({}, Character::CharacterTeam::Player, /*current=*/true);
    Coin* const coin = MakePickup<Coin>({5.0f, 0.0f, 0.0f});
    Tick(40); // past the delay: the collider is on
    ASSERT_TRUE(coin->_collider->Enabled());
    EventManager::TriggerEvent(EventNames::FinishEquipWeapon);
    Time::SetTimeScale(0.0f);
    // Frame steps go on at time scale 0, so the pull continues while physics stands still. Sixty
    // frames leave 5 * 0.9^60, about 0.009, just under the 0.01 checked below; fewer than 59
    // frames would not be enough.
    Tick(60);
    EXPECT_LT((coin->transform().Position() - player->transform().Position()).Magnitude(), 0.01f);
    EXPECT_EQ(SharedData::Gold.Value(), 0);
    EXPECT_TRUE(Registered(coin));
    Time::SetTimeScale(1.0f);
    Tick();
    EXPECT_EQ(SharedData::Gold.Value(), 1);
}

TEST_F(PickupTest, APickupWithoutPlayerStaysWhereItLies)
{
    Coin* const coin = MakePickup<Coin>({4.0f, 0.0f, 0.0f});
    Tick();
    // The event still arrives, but with no player there is nothing to move toward, so the coin
    // must keep its x of 4.
    EventManager::TriggerEvent(EventNames::FinishEquipWeapon);
    Tick(10);
    EXPECT_FLOAT_EQ(coin->transform().Position().x, 4.0f);
}

TEST_F(PickupTest, AnInfoTextGetsAFollowLabelThatGoesWithTheCollection)
{
    Character* const player = MakeToucher({}, Character::CharacterTeam::Player, /*current=*/true);
    Coin* const plain = MakePickup<Coin>({3.0f, 0.0f, 0.0f});
    PickableHpRecover* const labelled = MakePickup<PickableHpRecover>({}, "+20");
    // Setting the colour after creation still works because the label is built during the first
    // Tick, not when the pickup is made. The label checks below depend on this order.
    labelled->infoColor = Color{0.5f, 1.0f, 0.5f, 1.0f};
    Tick();
    EXPECT_TRUE(LabelsOn(&plain->gameObject()).empty());
    EXPECT_EQ(plain->info.Get(), nullptr);
    const std::vector<UIFollower*> labels = LabelsOn(&labelled->gameObject());
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labelled->info.Get(), &labels[0]->gameObject());
    const Text* const text = labels[0]->GetComponentInChildren<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "+20");
    EXPECT_EQ(text->GetColor(), (Color{0.5f, 1.0f, 0.5f, 1.0f}));
    const Ref<GameObject> label(&labels[0]->gameObject());

    labelled->OnPick(*player);
    Tick();
    EXPECT_FALSE(label) << "the label goes with its pickup";
}

TEST_F(PickupTest, TheBombHitsEveryEnemyFor9999PastTheHitSequence)
{
    Character* const player = MakeToucher({}, Character::CharacterTeam::Player, /*current=*/true);
    std::vector<EnemyHealth*> healths;
    for (int i = 0; i < 2; ++i) {
        Character* const enemy = MakeToucher({6.0f, 0.0f, 0.0f}, Character::CharacterTeam::Enemy);
        enemy->ID = 2;
        healths.push_back(enemy->gameObject().AddComponent<EnemyHealth>());
        level->RegisterEnemy(enemy);
    }
    Tick();
    // Health is written after the first Tick, so nothing the components do in their first frame
    // can overwrite it. The numbers sit on either side of the limit: 10000 - 9999 leaves 1 and the
    // enemy lives, while 9999 - 9999 leaves 0 and it dies.
    for (EnemyHealth* health : healths) health->MaxHealth = 10000;
    healths[0]->CurrentHealth = 10000;
    healths[1]->CurrentHealth = 9999;
    // A shield that would absorb any hit: the bomb does not ask it.
    healths[0]->ShieldProcessor.AddProcessor(Processer<bool>::Modifier(std::function<bool(bool)>([](bool) { return false; })));
    MakePickup<PickableBomb>({})->OnPick(*player);
    EXPECT_EQ(healths[0]->CurrentHealth, 1);
    EXPECT_FALSE(healths[0]->IsDied);
    EXPECT_TRUE(healths[1]->IsDied);
    // The dead enemy is off the level's list by the end of this frame, leaving only the survivor.
    Tick();
    EXPECT_EQ(level->CurrentEnemies.size(), 1u);
}

TEST_F(PickupTest, HealthAndKeyPickups)
{
    level->PlayerPrefab = Template("templates/player/Character_Player.json");
    GameObject* const player = level->CreatePlayer();
    ASSERT_NE(player, nullptr);
    Tick();
    CharacterHealth* const health = player->GetComponent<CharacterHealth>();
    health->CurrentHealth = 10;
    Character& who = *player->GetComponent<Character>();
    PickableHpRecover* const potion = MakePickup<PickableHpRecover>({9.0f, 0.0f, 0.0f});
    potion->AddHp = 15;
    potion->OnPick(who);
    EXPECT_EQ(health->CurrentHealth, 25);

    // The key count is compared with its value before the pickups, so the test does not rely on it
    // starting at zero. The key adds one; the star is used up as well but must not count as a key.
    const int keys = SharedData::KeyCount.Value();
    PickableResources* const key = MakePickup<PickableResources>({9.0f, 0.0f, 0.0f});
    key->OnPick(who);
    PickableResources* const star = MakePickup<PickableResources>({9.0f, 0.0f, 0.0f});
    star->ResourcesType = PickableResources::PickableResourcesEnum::Star;
    star->OnPick(who);
    EXPECT_EQ(SharedData::KeyCount.Value(), keys + 1);
    EXPECT_TRUE(key->gameObject().IsDestroyRequested());
    EXPECT_TRUE(star->gameObject().IsDestroyRequested());
}

TEST_F(PickupTest, AnAttributePickupRaisesItsAttributeAndLabelsThePlayerWithTheAmount)
{
    using E = PickableAttribute::PickEffectEnum;
    struct Case {
        E kind;
        int whole;
        float fraction;
        const char* label;
    };
    // The label is AttrDesc followed by the amount without trailing zeros, so 0.5 gives "0.5" but
    // 2.0 gives "2". SpeedUp reads the fraction and the other kinds read the whole number.
    const Case cases[] = {
        {E::SpeedUp, 0, 0.5f, "属性+0.5"},
        {E::SpeedUp, 0, 2.0f, "属性+2"},
        {E::AtkUp, 2, 0.0f, "属性+2"},
        {E::DefenseUp, 3, 0.0f, "属性+3"},
        {E::MaxHpUp, 10, 0.0f, "属性+10"},
        {E::HpRecover, 7, 0.0f, "属性+7"},
    };
    level->PlayerPrefab = Template("templates/player/Character_Player.json");
    GameObject* const player = level->CreatePlayer();
    ASSERT_NE(player, nullptr);
    Tick();
    PlayerAttributes* const attributes = player->GetComponent<PlayerAttributes>();
    PlayerHp* const hp = player->GetComponent<PlayerHp>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The same player goes through all cases and its attributes add up, so each case notes the
        // values before the pickup. Current health is set back to 50 to make the recovery case
        // come out at 50 + 7 = 57, whatever the MaxHpUp case did to it.
        hp->CurrentHealth = 50;
        const float speed = attributes->Speed;
        const int dmg = attributes->Dmg.Value();
        const int def = attributes->Def;
        const int maxHp = attributes->MaxHpUp;
        const std::vector<UIFollower*> before = LabelsOn(player); // the health bar
        PickableAttribute* const pickup = MakePickup<PickableAttribute>({9.0f, 0.0f, 0.0f});
        pickup->pickEffectType = c.kind;
        pickup->AttrDesc = "属性+";
        pickup->PickInfo = Template("templates/pickups/PickInfo.json");
        pickup->InfoColor = Color::Red();
        pickup->SpeedUpData = c.fraction;
        // All four whole-number amounts are set alike, so only pickEffectType decides which one
        // applies. If a pickup raised the wrong attribute, one of the unchanged values below would
        // differ.
        pickup->AtkUpData = pickup->DefenseUpData = pickup->MaxHpData = pickup->HpRecoverData = c.whole;
        pickup->OnPick(*player->GetComponent<Character>());

        EXPECT_FLOAT_EQ(attributes->Speed, speed + (c.kind == E::SpeedUp ? c.fraction : 0.0f));
        EXPECT_EQ(attributes->Dmg.Value(), dmg + (c.kind == E::AtkUp ? c.whole : 0));
        EXPECT_EQ(attributes->Def, def + (c.kind == E::DefenseUp ? c.whole : 0));
        EXPECT_EQ(attributes->MaxHpUp, maxHp + (c.kind == E::MaxHpUp ? c.whole : 0));
        if (c.kind == E::HpRecover) {
            EXPECT_EQ(hp->CurrentHealth, 57);
        }
        // Labels that were on the player before the pickup are filtered out, leaving the one this
        // pickup added.
        std::vector<UIFollower*> labels;
        for (UIFollower* label : LabelsOn(player))
            if (std::find(before.begin(), before.end(), label) == before.end()) labels.push_back(label);
        ASSERT_EQ(labels.size(), 1u);
        const Text* const text = labels[0]->GetComponentInChildren<Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetText(), c.label);
        EXPECT_EQ(text->GetColor(), Color::Red());
        EXPECT_TRUE(pickup->gameObject().IsDestroyRequested());
        // The label hangs on the player and not on the pickup, so it is removed here to keep
        // labels from piling up over the cases.
        Destroy(&labels[0]->gameObject());
        Tick();
    }
}

TEST_F(PickupTest, AWeaponPickupFillsTheEmptySlotOrReplacesSlotZeroThenOpensTheUpgradeScreen)
{
    struct Case {
        const char* name;
        bool emptyLast;
        int slot;
    };
    // The order of the cases matters: the first empties slot 2 and has the pickup fill it, which
    // gives the second its three held weapons.
    const Case cases[] = {{"two held: the empty slot", true, 2}, {"three held: slot 0", false, 0}};
    level->PlayerPrefab = Template("templates/player/Character_Player.json");
    GameObject* const player = level->CreatePlayer();
    ASSERT_NE(player, nullptr);
    Tick();
    PlayerWeapon* const holder = player->GetComponent<PlayerWeapon>();
    ASSERT_EQ(holder->GetWeaponCount(), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.emptyLast) holder->weapons[2] = nullptr;
        PickableEquipment* const drop = MakePickup<PickableEquipment>({9.0f, 0.0f, 0.0f});
        // Built from slot 1's config because neither case empties or replaces that slot. The
        // result is a new object, so the pointer comparison below proves that this very weapon
        // went into the slot.
        const auto weapon = holder->weapons[1]->_config->CreateWeapon();
        drop->SetWeapon(weapon);
        // Clearing here drops events from the setup and the previous case, so the list holds only
        // what OnPick raises, in order.
        events.clear();
        drop->OnPick(*player->GetComponent<Character>());
        EXPECT_EQ(holder->weapons[static_cast<std::size_t>(c.slot)], weapon);
        EXPECT_EQ(holder->GetWeaponCount(), 3);
        EXPECT_THAT(events, ElementsAre("ChangeWeapon", "PickWeapon"));
        EXPECT_TRUE(drop->gameObject().IsDestroyRequested());
        Tick();
    }
}

TEST_F(PickupTest, AWeaponPickupShowsItsWeaponsIcon)
{
    PickableEquipment* const drop = MakePickup<PickableEquipment>({});
    SpriteRenderer* const icon = drop->gameObject().AddComponent<SpriteRenderer>();
    // The renderer must be assigned before SetWeapon, which copies the shape and colour at once;
    // the checks follow without a Tick.
    drop->weaponSprite = icon;
    const WeaponConfig* const config = database.Load<WeaponConfig>("weapons/fan.json");
    ASSERT_NE(config, nullptr);
    drop->SetWeapon(config->CreateWeapon());
    EXPECT_EQ(icon->GetShape(), config->WeaponSprite.Shape);
    EXPECT_EQ(icon->GetColor(), config->WeaponSprite.Color);
}

} // namespace
} // namespace game::pickup_test
