// The player's stars: the icons of each count and the full-count particles,
// the caps of AddStars, one star lost per damage value taken (none for a hit
// the shield absorbs), and the count's bonus on the weapons and the speed,
// applied one count at a time and taken off again.

#include "tests/game/Weapon/WeaponFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/Characters/CharacterHealth.h"
#include "game/Characters/CharacterMover.h"
#include "game/Characters/CharacterStars.h"
#include "tests/engine/storage/TempDataDir.h"

namespace game::weapon_test {
namespace {

// Exercises CharacterStars on a player with health, mover and weapon components, and reads the
// results where they land: icon objects in the scene, listener calls and processor chains.
// StarsFixture assembles that player, then runs a frame and InitWeapon before it records the
// length of the speed chain, so later checks can tell the star bonus from what was there before.
// Entry n - 1 of starEffects belongs to count n. Absorb goes into the shield chain, where its
// false result stops a hit. Tests that need a player build their own fixture.
bool Absorb(bool) { return false; }

// The three values act differently: attackSpeedUp divides the cool-down by 1 + value, dmgUp
// multiplies the damage by 1 + value, and speedUp is simply added to the speed.
StarEffect Effect(float attackSpeedUp, float dmgUp, float speedUp)
{
    StarEffect effect;
    effect.AttackSpeedUp = attackSpeedUp;
    effect.DmgUp = dmgUp;
    effect.SpeedUp = speedUp;
    return effect;
}

class StarsFixture : public WeaponFixture {
public:
    StarsFixture()
    {
        // The table and the matching player ID are in place before the health component is added
        // and started, so row 1 is there to be found.
        engine::testing::TempDataDir::Write(tables.Streaming() / "CharacterMaxHealth.csv", "ID,Name,MaxHealth\n1,Hero,100\n");
        player->ID = 1;
        for (const char* name : {"Star", "BlueStar", "PurpleStar", "DarkStar", "Sparkles"}) {
            GameObject* const icon = GameObject::CreatePrototype(name);
            // A template scale other than 1 shows whether the icon scale multiplies it or replaces
            // it.
            icon->transform().SetLocalScale(Vector3{2.0f, 2.0f, 2.0f});
            icons.push_back(icon);
        }
        GameObject& go = player->gameObject();
        go.AddComponent<Rigidbody>();
        mover = go.AddComponent<CharacterMover>();
        health = go.AddComponent<CharacterHealth>();
        stars = go.AddComponent<CharacterStars>();
        // The indices follow the order of the names in the loop above; reordering that list would
        // swap the tiers.
        stars->Star = TemplateRef("", icons[0]);
        stars->BlueStar = TemplateRef("", icons[1]);
        stars->PurpleStar = TemplateRef("", icons[2]);
        stars->DarkStar = TemplateRef("", icons[3]);
        stars->FullStarParticles = TemplateRef("", icons[4]);
        stars->FullStarParticleOffset = Vector3{0.0f, 0.0f, -1.0f};
        // In order: the offset of the middle icon from the player, the step between neighbouring
        // icons, and the scale factor.
        stars->starData = StarData{Vector3{0.0f, 1.0f, 0.0f}, Vector3{0.5f, 0.0f, 0.0f}, 0.5f};
        // Registered before the first Tick, so the 0 written at the start is heard as well.
        stars->StarCountChanged.AddListener(StarCountNotice::Listener([this](int n) { heard.push_back(n); }));
        Tick(); // every component starts
        holder->InitWeapon(); // finds the attributes, which joined the speed chain at their start
        // Taken after the attributes have joined, so the star bonus appears as exactly one
        // processor more than this.
        baseSpeedChain = mover->SpeedProcessor.Count();
    }
    ~StarsFixture()
    {
        for (GameObject* icon : icons) GameObject::DestroyPrototype(icon);
    }

    std::vector<std::string> Icons() const
    {
        std::vector<std::string> names;
        // An icon destroyed while still listed reads "(gone)", which fails the comparison instead
        // of dereferencing an empty Ref.
        for (const Ref<GameObject>& icon : stars->Stars) names.push_back(icon ? icon->name : "(gone)");
        return names;
    }
    // Copies carry their template's name. The prototypes themselves are not among the scene's root
    // objects, so a count of 0 stars gives 0 here although all five prototypes exist.
    int LiveCopies(const std::string& name)
    {
        int n = 0;
        for (const GameObject* go : world.ActiveScene().RootObjects()) {
            if (go->name == name) ++n;
        }
        return n;
    }

    engine::testing::TempDataDir tables;
    std::vector<GameObject*> icons;
    CharacterMover* mover = nullptr;
    CharacterHealth* health = nullptr;
    CharacterStars* stars = nullptr;
    std::vector<int> heard;
    int baseSpeedChain = 0;
};

TEST(Stars, EachCountShowsItsTierOfIcons)
{
    struct Case {
        int count;
        std::vector<std::string> icons;
        bool particles;
    };
    // From 3 on, each further star lifts one icon a tier, starting at the first. The drop from 9
    // to 8 checks that the particles go again, and the final 0 that every icon does.
    const Case cases[] = {
        {0, {}, false},
        {1, {"Star", "DarkStar", "DarkStar"}, false},
        {3, {"Star", "Star", "Star"}, false},
        {4, {"BlueStar", "Star", "Star"}, false},
        {5, {"BlueStar", "BlueStar", "Star"}, false},
        {6, {"BlueStar", "BlueStar", "BlueStar"}, false},
        {7, {"PurpleStar", "BlueStar", "BlueStar"}, false},
        {9, {"PurpleStar", "PurpleStar", "PurpleStar"}, true},
        {8, {"PurpleStar", "PurpleStar", "BlueStar"}, false},
        {0, {}, false},
    };
    StarsFixture f;
    EXPECT_EQ(f.heard, std::vector<int>{0}); // the start writes 0
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        f.stars->StarCount(c.count);
        f.Tick(); // old icons go at the end of the frame
        EXPECT_EQ(f.Icons(), c.icons);
        // Counts the objects in the scene, not the entries in Stars, so an old icon left behind
        // would show even if the list were right.
        EXPECT_EQ(f.LiveCopies("Star") + f.LiveCopies("BlueStar") + f.LiveCopies("PurpleStar") + f.LiveCopies("DarkStar"),
                  static_cast<int>(c.icons.size()));
        EXPECT_EQ(f.LiveCopies("Sparkles"), c.particles ? 1 : 0);
        EXPECT_EQ(f.stars->CurrentFullStarParticles.Get() != nullptr, c.particles);
        EXPECT_EQ(f.heard.back(), c.count);
    }
}

TEST(Stars, IconsSitAroundThePlayerAndFollowIt)
{
    StarsFixture f;
    f.stars->StarCount(2);
    // Moved after the icons were made, so they have to follow and not merely appear in the right
    // place.
    f.player->transform().SetPosition(Vector3{3.0f, 2.0f, 0.0f});
    f.Tick(2); // the registry reads the player's position, the icons follow
    ASSERT_EQ(f.stars->Stars.size(), 3u);
    // The middle icon is at the player's x of 3, its neighbours 0.5 to either side; y is the
    // player's 2 plus the offset of 1.
    const float xs[] = {2.5f, 3.0f, 3.5f};
    for (std::size_t i = 0; i < 3; ++i) {
        const Transform& icon = f.stars->Stars[i]->transform();
        EXPECT_EQ(icon.Position(), (Vector3{xs[i], 3.0f, 0.0f})) << i;
        EXPECT_EQ(icon.LocalScale(), (Vector3{1.0f, 1.0f, 1.0f})) << i; // template scale 2 x Scale 0.5
    }
    f.stars->StarCount(9);
    f.Tick();
    EXPECT_EQ(f.stars->CurrentFullStarParticles->transform().Position(), (Vector3{3.0f, 2.0f, -1.0f}));
}

TEST(Stars, AddStarsStopsAtThePickupsLevelAndTheMaximum)
{
    struct Case {
        int start;
        int maxLevel;
        int after;
    };
    // With level 100 the pickup sets no limit, so 8 and 9 meet the overall maximum of 9.
    const Case cases[] = {
        {3, 3, 3}, {2, 3, 3}, {0, 3, 1}, {5, 6, 6}, {6, 6, 6}, {8, 100, 9}, {9, 100, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " with a level-" << c.maxLevel << " star");
        StarsFixture f;
        f.stars->StarCount(c.start);
        // Drops the notices of the start and of the setup, leaving only what AddStars itself
        // raises.
        f.heard.clear();
        f.stars->AddStars(c.maxLevel);
        EXPECT_EQ(f.stars->StarCount(), c.after);
        // A star that changes nothing must not notify the listeners either.
        EXPECT_EQ(f.heard.size(), c.after != c.start ? 1u : 0u);
    }
}

TEST(Stars, EveryDamageValueTakenCostsOneStar)
{
    StarsFixture f;
    f.stars->StarCount(2);
    f.health->OnReceiveDmgValue(5);
    EXPECT_EQ(f.stars->StarCount(), 1);
    f.health->OnReceiveDmgValue(0); // a value the defence took whole still counts
    EXPECT_EQ(f.stars->StarCount(), 0);
    f.heard.clear();
    f.health->OnReceiveDmgValue(5); // at 0 nothing changes
    EXPECT_EQ(f.stars->StarCount(), 0);
    EXPECT_TRUE(f.heard.empty());

    // A hit the shield absorbs costs nothing.
    f.stars->StarCount(3);
    f.health->ShieldProcessor.AddProcessor(Processer<bool>::Modifier::FromFunction(&Absorb));
    DMG* const hit = GameObject::Create("Hit")->AddComponent<DMG>();
    hit->DmgValue = 5;
    f.health->OnReceiveDmgObj(*hit);
    EXPECT_EQ(f.stars->StarCount(), 3);
    // The same hit object is used again with the shield chain empty, so the absorbing function
    // alone accounts for the star kept before.
    f.health->ShieldProcessor.ClearProcessor();
    f.health->OnReceiveDmgObj(*hit);
    EXPECT_EQ(f.stars->StarCount(), 2);
}

TEST(StarEffects, TheChainFunctions)
{
    StarEffect effect = Effect(1.0f, 0.5f, 1.5f);
    EXPECT_EQ(effect.AttackUp(5), 8);   // 7.5 to even
    EXPECT_EQ(effect.AttackUp(7), 10);  // 10.5 to even
    EXPECT_EQ(effect.AttackUp(-3), -4); // -4.5 to even
    // 0.6 / (1 + 1) = 0.3: a bonus of 1 halves the cool-down.
    EXPECT_FLOAT_EQ(effect.AddAttackSpeed(0.6f), 0.3f);
    EXPECT_EQ(effect.AddSpeed(5.0f), 6.5f);
}

TEST(StarEffects, OneCountsBonusAtATimeOnEveryHeldWeaponAndTheSpeed)
{
    StarsFixture f;
    f.stars->starEffects = {Effect(1.0f, 0.5f, 1.0f), Effect(0.25f, 1.0f, 2.0f)};
    // Slots 0 and 2 are filled and slot 1 stays empty, so the bonus has to get past a null slot.
    // Writing the slots directly also bypasses AddWeaponFromConfig, which would put the attack
    // bonus into the damage chain and upset the counts below.
    f.holder->weapons[0] = f.MakeWeaponConfig("gun", 0, 0.6f)->CreateWeapon();
    f.holder->weapons[2] = f.MakeWeaponConfig("cannon", 2, 1.0f)->CreateWeapon();
    Weapon& gun = *f.holder->weapons[0];
    Weapon& cannon = *f.holder->weapons[2];
    // With a DmgUp of 0.5, 7 becomes 10.5 and rounds to the even 10; with 1.0 it becomes 14.
    auto damage = [](Weapon& w) { return w._shooter->DmgPropertyProcessor->ProcessData(7); };
    auto speed = [&f] { return f.mover->SpeedProcessor.ProcessData(5.0f); };

    f.stars->StarCount(1);
    EXPECT_FLOAT_EQ(gun.GetCD(), 0.3f);
    EXPECT_FLOAT_EQ(cannon.GetCD(), 0.5f);
    EXPECT_EQ(damage(gun), 10);
    EXPECT_EQ(damage(cannon), 10);
    EXPECT_EQ(speed(), 6.0f);

    f.stars->StarCount(2); // count 2's entry replaces count 1's
    // 0.6 / 1.25 = 0.48. Had count 1's entry stayed in the chain, the result would be 0.24.
    EXPECT_FLOAT_EQ(gun.GetCD(), 0.48f);
    EXPECT_EQ(damage(gun), 14);
    EXPECT_EQ(speed(), 7.0f);
    EXPECT_EQ(gun.CDProcessor.Count(), 1);
    EXPECT_EQ(gun._shooter->DmgPropertyProcessor->Count(), 1);
    EXPECT_EQ(f.mover->SpeedProcessor.Count(), f.baseSpeedChain + 1);

    f.stars->StarCount(3); // no entry for 3: nothing applied
    EXPECT_FLOAT_EQ(gun.GetCD(), 0.6f);
    EXPECT_EQ(damage(gun), 7);
    EXPECT_EQ(speed(), 5.0f);

    f.stars->StarCount(1);
    f.stars->SubStars(); // to 0: the bonus goes with the last star
    EXPECT_FLOAT_EQ(gun.GetCD(), 0.6f);
    EXPECT_EQ(damage(cannon), 7);
    EXPECT_EQ(f.mover->SpeedProcessor.Count(), f.baseSpeedChain);
    EXPECT_EQ(f.stars->CurrentEffects, nullptr);
}

TEST(StarEffects, AWeaponAddedLaterGetsTheBonusOnChangeWeapon)
{
    StarsFixture f;
    // The first three entries are decoys: picking one of them for count 4 would leave the
    // cool-down at 0.6.
    f.stars->starEffects.assign(4, Effect(0.0f, 1.0f, 0.0f));
    f.stars->starEffects[3] = Effect(1.0f, 0.5f, 0.0f);
    f.stars->StarCount(4);
    f.holder->AddWeaponFromConfig(*f.MakeWeaponConfig("gun", 0, 0.6f)); // raises "ChangeWeapon"
    // This shared_ptr keeps the weapon alive after its slot is cleared, so its chains can still be
    // inspected.
    const std::shared_ptr<Weapon> gun = f.holder->weapons[2];
    ASSERT_NE(gun, nullptr);
    EXPECT_FLOAT_EQ(gun->GetCD(), 0.3f);
    // The attack bonus the holder adds comes first, then the star bonus.
    EXPECT_EQ(gun->_shooter->DmgPropertyProcessor->ProcessData(5), 8);

    // Replaced in its slot, the old weapon keeps nothing of the stars once they change.
    f.holder->weapons[2] = nullptr;
    // The slots no longer lead to the old weapon, so the stars must take their bonus off the
    // weapon they gave it to, not off whatever the holder has now.
    f.stars->StarCount(0);
    EXPECT_EQ(gun->CDProcessor.Count(), 0);
    EXPECT_EQ(gun->_shooter->DmgPropertyProcessor->Count(), 1); // the attack bonus only
}

TEST(StarEffects, GoWithTheirComponent)
{
    StarsFixture f;
    f.stars->starEffects = {Effect(1.0f, 0.5f, 1.0f)};
    f.holder->weapons[0] = f.MakeWeaponConfig("gun", 0, 0.6f)->CreateWeapon();
    f.stars->StarCount(1);
    // Makes sure the bonus was really applied; without it the checks after the removal would prove
    // nothing.
    ASSERT_EQ(f.mover->SpeedProcessor.Count(), f.baseSpeedChain + 1);
    // Only the component goes. The player, its mover and its weapons live on, so processors left
    // in their chains would still be called.
    Destroy(f.stars);
    f.Tick();
    EXPECT_EQ(f.mover->SpeedProcessor.Count(), f.baseSpeedChain);
    EXPECT_EQ(f.holder->weapons[0]->CDProcessor.Count(), 0);
    EXPECT_EQ(f.holder->weapons[0]->_shooter->DmgPropertyProcessor->Count(), 0);
    // Gives the icon copies one more frame to disappear after their component. Count 1 had shown
    // one Star and two DarkStar icons.
    f.Tick();
    EXPECT_EQ(f.LiveCopies("Star") + f.LiveCopies("DarkStar"), 0);
    f.health->OnReceiveDmgValue(1); // the hit notice no longer reaches the stars
    EXPECT_EQ(f.health->OnHit.Count(), 0);
}

} // namespace
} // namespace game::weapon_test
