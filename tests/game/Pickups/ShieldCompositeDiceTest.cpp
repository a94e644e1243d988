// The shield, composite and dice pickups, through the shipped templates: the
// shield absorbs one whole hit (no damage, no burn) and then leaves the chain
// with its visual; a character holds at most one. The composite pulls a
// number of other pickups in and fires new loot, the dice replaces one or all
// of them; each pickup is consumed once, leaves the level's list, and pickups
// already collected or already on their way are left alone.

#include "tests/game/Pickups/PickupFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "game/Buffs/FireBuff.h"
#include "game/Characters/CharacterBuff.h"
#include "game/Characters/PlayerHp.h"
#include "game/Dmgs/DMG.h"
#include "game/Pickups/Coin.h"
#include "game/Pickups/PickableComposite.h"
#include "game/Pickups/PickableDice.h"
#include "game/Pickups/PickableShield.h"
#include "game/Pickups/Shield.h"
#include "game/Shooters/SimpleShooter.h"

namespace game::pickup_test {
namespace {

// Runs the pickups against a player the level creates from its real template. Tests make pickups,
// let a frame pass where the level's list matters, then call OnPick directly instead of moving the
// player onto them, so the effects can be read as soon as the call returns.
class ShieldCompositeDiceTest : public PickupField {
protected:
    // The template must be set before CreatePlayer uses it. The frame afterwards lets the player's
    // components start before a test reads health or buffs.
    GameObject* Player()
    {
        level->PlayerPrefab = Template("templates/player/Character_Player.json");
        GameObject* const player = level->CreatePlayer();
        Tick();
        return player;
    }

    // A pickup made from a shipped template, lying at `position`.
    template <class T>
    T* FromTemplate(const std::string& path, Vector3 position)
    {
        const GameObject* const prototype = database.Load<GameObject>(path);
        // Callers that assert on the result stop here with a clear failure when a template cannot
        // be loaded.
        if (prototype == nullptr) return nullptr;
        return Instantiate(*prototype, position, Quaternion::Identity())->GetComponent<T>();
    }

    // Coins lying about, registered (they have had their first frame).
    std::vector<Coin*> Coins(int count)
    {
        std::vector<Coin*> coins;
        // The coins lie in a row 2 apart, for five of them at x = -4, -2, 0, 2 and 4. They are
        // only made here; the caller's next Tick puts them on the level's list.
        for (int i = 0; i < count; ++i) coins.push_back(MakePickup<Coin>({static_cast<float>(i) * 2.0f - 4.0f, 5.0f, 0.0f}));
        return coins;
    }

    // Spawner copies on the field, by name.
    static int Spawners(const char* name)
    {
        int n = 0;
        for (SimpleShooter* shooter : FindObjectsOfType<SimpleShooter>())
            if (shooter->gameObject().name == name) ++n;
        return n;
    }

    // Pickups on the field that are neither taken nor listed in `except`.
    static std::vector<PickableObjects*> Fresh(const std::set<const PickableObjects*>& except)
    {
        std::vector<PickableObjects*> out;
        // The excluded pickups are compared by address only and never read through the set.
        for (PickableObjects* pickup : FindObjectsOfType<PickableObjects>())
            if (!except.contains(pickup) && !pickup->IsTaken()) out.push_back(pickup);
        return out;
    }

    // The shot carries both damage and a burn, so a test can tell a hit that was absorbed whole
    // from one that lost only its damage. Each call replaces the buff held in `burn`, so a shot
    // should land before the next is made.
    DMG* BurningShot(int damage)
    {
        burn = std::make_shared<FireBuff>();
        burn->BuffTime = 2.0f;
        burn->DmgEachBurn = 1;
        DMG* const dmg = GameObject::Create("Shot")->AddComponent<DMG>();
        dmg->TargetTeam = Character::CharacterTeam::Player;
        dmg->DmgValue = damage;
        dmg->buff = AssetRef<BuffObj>(std::shared_ptr<const BuffObj>(burn));
        return dmg;
    }

    std::shared_ptr<FireBuff> burn;
};

TEST_F(ShieldCompositeDiceTest, AShieldAbsorbsOneWholeHitThenLeavesTheChain)
{
    GameObject* const player = Player();
    PlayerHp* const hp = player->GetComponent<PlayerHp>();
    CharacterBuff* const buffs = player->GetComponent<CharacterBuff>();
    Character& who = *player->GetComponent<Character>();
    const int full = hp->CurrentHealth;

    PickableShield* const pickup = FromTemplate<PickableShield>("templates/pickups/Shield.json", {3, 0, 0});
    ASSERT_NE(pickup, nullptr);
    // Read before OnPick, because the pickup is used up by it and the bubble's size is checked
    // against this one.
    const Vector3 visualScale = pickup->ShieldVisual->transform().LocalScale();
    pickup->OnPick(who);
    ASSERT_EQ(hp->ShieldProcessor.Count(), 1);
    std::vector<Transform*> bubbles;
    for (Transform* child : player->transform().Children())
        if (child->gameObject().name == "ShieldBubble") bubbles.push_back(child);
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0]->LocalPosition(), Vector3::Zero());
    EXPECT_FLOAT_EQ(bubbles[0]->LocalScale().x, visualScale.x * 1.25f);
    // A Ref turns empty once its object is destroyed, so it can still be asked after the frame in
    // which the bubble goes. The raw pointers in `bubbles` cannot.
    const Ref<GameObject> bubble(&bubbles[0]->gameObject());

    // A second shield while shielded adds nothing, and is used up.
    PickableShield* const second = FromTemplate<PickableShield>("templates/pickups/Shield.json", {3, 0, 0});
    second->OnPick(who);
    EXPECT_EQ(hp->ShieldProcessor.Count(), 1);
    EXPECT_TRUE(second->gameObject().IsDestroyRequested());

    DMG* const shot = BurningShot(7);
    shot->TryDmgTarget(*player);
    EXPECT_EQ(hp->CurrentHealth, full) << "no damage";
    EXPECT_TRUE(buffs->_buffEffects.empty()) << "no burn";
    EXPECT_EQ(hp->ShieldProcessor.Count(), 0) << "the shield has left the chain";
    // The shield leaves the chain within the hit itself, but its visual is only gone after a
    // frame.
    Tick();
    EXPECT_FALSE(bubble) << "its visual is gone";
    for (Transform* child : player->transform().Children()) EXPECT_NE(child->gameObject().name, "ShieldBubble");

    // The counter-check: the same kind of shot with no shield left costs 7 health and leaves one
    // burn, so the earlier zeros came from the shield.
    BurningShot(7)->TryDmgTarget(*player);
    EXPECT_EQ(hp->CurrentHealth, full - 7) << "the next hit lands";
    EXPECT_EQ(buffs->_buffEffects.size(), 1u);
}

// The chain owns the shield: it goes when its function leaves, and a function
// earlier on the chain that absorbed the hit spends no charge of it.
TEST_F(ShieldCompositeDiceTest, TheChainHoldsTheShieldAndAnAbsorbedHitSpendsNoCharge)
{
    GameObject* const player = Player();
    PlayerHp* const hp = player->GetComponent<PlayerHp>();
    auto shield = std::make_shared<Shield>();
    shield->health = hp;
    shield->shieldTimes = 2;
    const std::weak_ptr<Shield> watch = shield;
    shield->AddShield();
    // Drops the test's own hold, so from here on only the function on the chain keeps the shield
    // alive.
    shield.reset();
    ASSERT_FALSE(watch.expired());
    // Passing false stands for a hit that was already absorbed: the answer stays false and both
    // charges remain. The pointer from lock() lasts only for this statement, so it does not
    // prolong the shield's life.
    EXPECT_FALSE(watch.lock()->OnShield(false));
    EXPECT_EQ(watch.lock()->ShieldTimes(), 2);
    EXPECT_FALSE(hp->ValidateDmg());
    EXPECT_EQ(watch.lock()->ShieldTimes(), 1);
    // The charges go 2, 1, 0 over two absorbed hits. This one spends the last, which takes the
    // function off the chain and frees the shield, so the third call lets the hit through.
    EXPECT_FALSE(hp->ValidateDmg());
    EXPECT_TRUE(watch.expired()) << "the last charge spent, nothing holds it";
    EXPECT_TRUE(hp->ValidateDmg());
}

TEST_F(ShieldCompositeDiceTest, ACompositePullsItsCountOfOthersInAndFiresItsLootAtOnce)
{
    struct Case {
        int others;
        int pulled;
    };
    // The number pulled is the smaller of the others present and CompositeCount, which is 3: five
    // coins give 3, one gives 1, none gives 0. The loot is fired in each case, even with nothing
    // to pull.
    const Case cases[] = {{5, 3}, {1, 1}, {0, 0}};
    GameObject* const player = Player();
    Character& who = *player->GetComponent<Character>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.others);
        const std::vector<Coin*> coins = Coins(c.others);
        PickableComposite* const composite = FromTemplate<PickableComposite>("templates/pickups/Composite.json", {0, 8, 0});
        ASSERT_NE(composite, nullptr);
        ASSERT_EQ(composite->CompositeCount, 3);
        Tick();
        // Holds all pickups known before the call, so whatever Fresh returns afterwards was made
        // by the composite.
        std::set<const PickableObjects*> before(coins.begin(), coins.end());
        before.insert(composite);

        composite->OnPick(who);
        EXPECT_EQ(Spawners("CompositeLoot"), 1) << "fired at once";
        // Refs instead of raw pointers, because the pulled coins are destroyed during the frames
        // below and must still be testable.
        std::vector<Ref<Coin>> pulled;
        std::vector<Ref<Coin>> left;
        for (Coin* coin : coins) {
            // A pulled coin stops being pickable at once, before it has moved, which is how the
            // two groups are told apart here.
            if (!coin->Pickable) pulled.emplace_back(coin);
            else left.emplace_back(coin);
        }
        EXPECT_EQ(static_cast<int>(pulled.size()), c.pulled);
        const std::vector<PickableObjects*> loot = Fresh(before);
        EXPECT_EQ(loot.size(), 1u) << "the spawner's first pickup exists when the call returns";

        Tick(11); // 0.22 s: the pull is over
        for (const Ref<Coin>& coin : pulled) EXPECT_FALSE(coin) << "consumed when it arrived";
        for (const Ref<Coin>& coin : left) {
            ASSERT_TRUE(coin);
            EXPECT_TRUE(Registered(coin.Get()));
        }
        EXPECT_EQ(SharedData::Gold.Value(), 0) << "consumed pickups have no effect";
        for (const Ref<PickableObjects>& entry : level->pickableObjs) EXPECT_TRUE(entry) << "the list holds only what exists";
        for (const Ref<Coin>& coin : left) Destroy(&coin->gameObject());
        // All cases share one player and one field, so leftover loot would count among the next
        // case's pickups.
        for (PickableObjects* pickup : FindObjectsOfType<PickableObjects>()) Destroy(&pickup->gameObject());
        // 120 frames are 2.4 s. The copy has to be gone before the next case, which again expects
        // exactly one.
        Tick(120); // the spawner copy removes itself
        EXPECT_EQ(Spawners("CompositeLoot"), 0);
    }
}

// A coin on its way into the composite still lies near where it was; a dice
// collected meanwhile leaves it (and the collected one) alone.
TEST_F(ShieldCompositeDiceTest, PickupsAlreadyTakenAreLeftAlone)
{
    GameObject* const player = Player();
    Character& who = *player->GetComponent<Character>();
    const std::vector<Coin*> coins = Coins(2);
    PickableComposite* const composite = FromTemplate<PickableComposite>("templates/pickups/Composite.json", {0, 8, 0});
    // Without a spawner the composite makes no new pickup, which the dice would otherwise find and
    // replace as well.
    composite->CompositeSpawner = {};
    composite->CompositeCount = 1;
    Coin* const collected = MakePickup<Coin>({-8, -8, 0});
    Tick();
    // Collected first, so the composite has only the two coins in the row to choose from.
    collected->OnPick(who);
    composite->OnPick(who);
    // The test does not assume which coin the composite chose; it asks which one is taken.
    Coin* const pulled = coins[0]->IsTaken() ? coins[0] : coins[1];
    Coin* const free = pulled == coins[0] ? coins[1] : coins[0];

    PickableDice* const dice = FromTemplate<PickableDice>("templates/pickups/DiceAll.json", {4, 4, 0});
    // One frame puts the dice on the field and is too short for the pulled coin to arrive.
    Tick();
    dice->OnPick(who);
    EXPECT_EQ(Spawners("DiceLoot"), 1) << "only the free coin is replaced";
    EXPECT_TRUE(free->gameObject().IsDestroyRequested());
    EXPECT_FALSE(pulled->gameObject().IsDestroyRequested()) << "still flying in";
    EXPECT_EQ(SharedData::Gold.Value(), 1) << "the collected coin counted once";
}

TEST_F(ShieldCompositeDiceTest, ADiceReplacesOneOrAllOtherPickupsWhereTheyLay)
{
    struct Case {
        const char* dice;
        int others;
        int replaced;
    };
    // The plain dice replaces one of three, the other all three. With nothing else lying about,
    // both are used up and fire no loot.
    const Case cases[] = {
        {"templates/pickups/Dice.json", 0, 0},
        {"templates/pickups/Dice.json", 3, 1},
        {"templates/pickups/DiceAll.json", 3, 3},
        {"templates/pickups/DiceAll.json", 0, 0},
    };
    GameObject* const player = Player();
    Character& who = *player->GetComponent<Character>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dice) + " with " + std::to_string(c.others));
        const std::vector<Coin*> coins = Coins(c.others);
        PickableDice* const dice = FromTemplate<PickableDice>(c.dice, {0, 8, 0});
        ASSERT_NE(dice, nullptr);
        Tick();
        std::set<const PickableObjects*> before(coins.begin(), coins.end());
        before.insert(dice);
        std::vector<Vector3> places;
        // Noted before the call, so each new pickup can be compared with where the coins lay.
        for (Coin* coin : coins) places.push_back(coin->transform().Position());

        dice->OnPick(who);
        EXPECT_TRUE(dice->gameObject().IsDestroyRequested());
        EXPECT_EQ(Spawners("DiceLoot"), c.replaced);
        int consumed = 0;
        for (Coin* coin : coins) {
            // No frame has passed since OnPick, so replaced coins are marked but still exist, and
            // the raw pointers can be read.
            if (!coin->gameObject().IsDestroyRequested()) continue;
            ++consumed;
            EXPECT_FALSE(Registered(coin));
        }
        EXPECT_EQ(consumed, c.replaced);
        // One new pickup where each replaced one lay.
        const std::vector<PickableObjects*> loot = Fresh(before);
        ASSERT_EQ(static_cast<int>(loot.size()), c.replaced);
        for (const PickableObjects* pickup : loot) {
            bool atAPlace = false;
            // The coins are 2 apart, so a tolerance of 0.01 cannot match a pickup that appeared
            // between two places.
            for (const Vector3& place : places) atAPlace |= (pickup->transform().Position() - place).Magnitude() < 0.01f;
            EXPECT_TRUE(atAPlace);
        }
        EXPECT_EQ(SharedData::Gold.Value(), 0);
        for (PickableObjects* pickup : FindObjectsOfType<PickableObjects>()) Destroy(&pickup->gameObject());
        // The spawner copies are destroyed by hand instead of waiting for them to end, so the next
        // case counts "DiceLoot" from zero.
        for (SimpleShooter* shooter : FindObjectsOfType<SimpleShooter>()) Destroy(&shooter->gameObject());
        Tick();
    }
}

} // namespace
} // namespace game::pickup_test
