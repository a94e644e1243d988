// Star pickups through the shipped template: the colour rolled when the star
// comes (always yellow below 3 stars, blue three times in ten from 3 on), the
// caps (yellow up to 3, blue up to 6), and a star never flying to the player.
// The star motion effects: the connected star's copies laid out at its marks
// and trailing it at fixed delays, and the falling star's sink and spin.

#include "tests/game/Pickups/PickupFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Quaternion.h"
#include "game/Characters/CharacterStars.h"
#include "game/Pickups/Coin.h"
#include "game/Pickups/ConnectedStar.h"
#include "game/Pickups/FallingStarPhysics.h"
#include "game/Pickups/PickableStar.h"

namespace game::pickup_test {
namespace {

// Drives star pickups and two star motion components frame by frame through Tick and checks the
// state they leave behind. StarPickupTest supplies a player and stars instantiated from the
// shipped JSON templates; the star count has to be set before a star is made, because its colour
// is settled during instantiation. ConnectedStarTest builds its component by hand around a
// prototype that the fixture holds and releases. Positions are set before a Tick and read after
// it, and destroyed objects need a further Tick to go.
class StarPickupTest : public PickupField {
protected:
    CharacterStars* Player()
    {
        level->PlayerPrefab = Template("templates/player/Character_Player.json");
        GameObject* const player = level->CreatePlayer();
        // CharacterStars writes a count of 0 when it starts, so this frame has to pass before a
        // test sets a count of its own; otherwise the start would overwrite it.
        Tick();
        return player != nullptr ? player->GetComponent<CharacterStars>() : nullptr;
    }

    // Colour and models are settled on return, without a Tick. A template that fails to load gives
    // nullptr instead of a star.
    PickableStar* Star(Vector3 position = {4, 4, 0})
    {
        const GameObject* const prototype = database.Load<GameObject>("templates/pickups/Star.json");
        if (prototype == nullptr) return nullptr;
        return Instantiate(*prototype, position, Quaternion::Identity())->GetComponent<PickableStar>();
    }

    // Tests the cap and both models together, so a half-switched star, say cap 6 with the yellow
    // model still active, counts as neither Blue nor Yellow.
    static bool Blue(const PickableStar* star)
    {
        return star->MaxAddedLevel == 6 && star->BlueStarModel->ActiveSelf() && !star->NormalStarModel->ActiveSelf();
    }
    static bool Yellow(const PickableStar* star)
    {
        return star->MaxAddedLevel == 3 && !star->BlueStarModel->ActiveSelf() && star->NormalStarModel->ActiveSelf();
    }
};

TEST_F(StarPickupTest, BelowThreeStarsAStarIsYellowFromThreeOnBlueThreeTimesInTen)
{
    CharacterStars* const stars = Player();
    ASSERT_NE(stars, nullptr);
    struct Case {
        int count;
        float lowest;
        float highest;
    };
    // Counts 2 and 3 sit on either side of the threshold. With 400 stars the band from 0.25 to
    // 0.35 accepts 100 to 140 blue ones around the expected 120, while the band from 0 to 0
    // accepts not even one.
    const Case cases[] = {{0, 0.0f, 0.0f}, {2, 0.0f, 0.0f}, {3, 0.25f, 0.35f}, {8, 0.25f, 0.35f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        stars->StarCount(c.count);
        constexpr int kStars = 400;
        int blue = 0;
        for (int i = 0; i < kStars; ++i) {
            PickableStar* const star = Star();
            ASSERT_NE(star, nullptr);
            ASSERT_TRUE(Blue(star) || Yellow(star));
            if (Blue(star)) ++blue;
            // Destroy only requests the removal; the Tick after the loop carries out all 400
            // requests together.
            Destroy(&star->gameObject());
        }
        Tick();
        const float share = static_cast<float>(blue) / kStars;
        EXPECT_GE(share, c.lowest);
        EXPECT_LE(share, c.highest);
    }
}

TEST_F(StarPickupTest, AYellowStarRaisesTheCountToThreeABlueOneToSix)
{
    CharacterStars* const stars = Player();
    Character& who = *stars->GetComponent<Character>();
    struct Case {
        bool blue;
        int before;
        int after;
    };
    // A yellow star at 7 leaves 7: the cap stops a rise but does not pull a higher count down.
    const Case cases[] = {
        {false, 0, 1}, {false, 2, 3}, {false, 3, 3}, {false, 7, 7},
        {true, 3, 4}, {true, 5, 6}, {true, 6, 6}, {true, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.blue ? "blue at " : "yellow at ") + std::to_string(c.before));
        stars->StarCount(c.before);
        PickableStar* const star = Star();
        // The colour is forced because the roll depends on chance: from 3 stars on, a yellow case
        // could otherwise come out blue.
        if (c.blue) star->EnableBlueStar();
        else star->EnableYellowStar();
        star->OnPick(who);
        EXPECT_EQ(stars->StarCount(), c.after);
        // The star is used up even when the count did not move, as with yellow at 3.
        EXPECT_TRUE(star->gameObject().IsDestroyRequested());
        Tick();
    }
}

TEST_F(StarPickupTest, AStarStaysWhereItLiesUntilWalkedOver)
{
    CharacterStars* const stars = Player();
    GameObject& player = stars->gameObject();
    PickableStar* const star = Star({5, 0, 0});
    // The Ref turns empty once the coin is destroyed, which is how its collection shows below.
    const Ref<Coin> coin(MakePickup<Coin>({5, 1, 0}));
    Tick();
    // This sets the other pickups flying. The star gets the same 30 frames to react and must not
    // move.
    EventManager::TriggerEvent(EventNames::FinishEquipWeapon);
    Tick(30);
    EXPECT_FALSE(star->moveToPlayer);
    EXPECT_EQ(star->transform().Position(), (Vector3{5, 0, 0}));
    EXPECT_FALSE(coin) << "others fly to the player and are collected";
    EXPECT_TRUE(Registered(star)) << "the level still waits for it";
    // Here the player comes to the star instead, and a few frames let the contact be noticed.
    player.transform().SetPosition({5, 0, 0});
    Tick(3);
    EXPECT_EQ(stars->StarCount(), 1);
    EXPECT_FALSE(Registered(star));
}

// A star made while the level has no player keeps its template's colour.
TEST_F(StarPickupTest, WithoutAPlayerNothingIsRolled)
{
    // A single draw would advance the generator, so an equal state afterwards proves that no
    // number was consumed, which a yellow result alone could not show.
    const Random::State before = Random::GetState();
    PickableStar* const star = Star();
    EXPECT_TRUE(Yellow(star));
    EXPECT_EQ(Random::GetState(), before);
}

class ConnectedStarTest : public PickupField {
protected:
    ConnectedStar* MakeStar()
    {
        spark = GameObject::CreatePrototype("Spark");
        GameObject* const go = GameObject::Create("Star");
        ConnectedStar* const star = go->AddComponent<ConnectedStar>();
        star->ConnectedObj = TemplateRef("", spark);
        star->ConnectedCount = 3;
        star->ConnectedDistance = 0.3f;
        return star;
    }
    // Runs before the base fixture's destructor, so the prototype is released while the rest of
    // the field still exists. Without a call to MakeStar, spark stays null and nothing is
    // released.
    ~ConnectedStarTest() override
    {
        if (spark != nullptr) GameObject::DestroyPrototype(spark);
    }
    // CurrentConnectedObjs holds the hidden copies too, so its size does not tell how many are
    // visible.
    static int Shown(const ConnectedStar* star)
    {
        int n = 0;
        for (const Ref<GameObject>& copy : star->CurrentConnectedObjs) n += copy->ActiveSelf() ? 1 : 0;
        return n;
    }
    GameObject* spark = nullptr;
};

TEST_F(ConnectedStarTest, AStarThatStaysShowsNoCopyAndRecordsEveryStep)
{
    ConnectedStar* const star = MakeStar();
    for (int step = 1; step <= 20; ++step) {
        // Twenty steps of 0.01 end at x = 0.2, short of the 0.3 that ConnectedDistance asks for.
        star->transform().SetPosition({0.01f * static_cast<float>(step), 0, 0});
        Tick();
        EXPECT_EQ(star->SavedPoints.size(), static_cast<std::size_t>(step));
    }
    // All three copies exist already, hidden and parented to the star; only their showing waits
    // for the marks.
    EXPECT_EQ(star->CurrentConnectedObjs.size(), 3u);
    EXPECT_EQ(Shown(star), 0);
    for (const Ref<GameObject>& copy : star->CurrentConnectedObjs) EXPECT_EQ(copy->transform().Parent(), &star->transform());
}

// At 0.125 a step: a mark every third step (0.375 > 0.3), copy k at the k-th
// mark while laying out, then each copy a fixed number of steps behind.
TEST_F(ConnectedStarTest, TheCopiesAppearAtTheMarksThenTrailAtFixedDelays)
{
    ConnectedStar* const star = MakeStar();
    std::vector<Vector3> path;
    std::vector<int> shownAt;
    std::vector<int> delays;
    for (int step = 0; step < 30; ++step) {
        // Multiples of 0.125 are exact in binary at this size, so rounding cannot shift a mark to
        // a neighbouring step.
        const Vector3 here{0.125f * static_cast<float>(step), 0.0f, 0.0f};
        star->transform().SetPosition(here);
        path.push_back(here);
        Tick();
        const int shown = Shown(star);
        while (static_cast<int>(shownAt.size()) < shown) shownAt.push_back(step);
        if (shown < 3) {
            // Laying out: copy k stands at the k-th mark (copy 0 at the start).
            for (int k = 0; k < shown; ++k)
                EXPECT_FLOAT_EQ(star->CurrentConnectedObjs[static_cast<std::size_t>(k)]->transform().Position().x,
                                0.375f * static_cast<float>(k))
                    << "step " << step << " copy " << k;
            continue;
        }
        std::vector<int> now;
        for (const Ref<GameObject>& copy : star->CurrentConnectedObjs) {
            const float x = copy->transform().Position().x;
            // Turns the distance behind the star into steps: at step 9 the star is at 1.125 and
            // copy 0 at 0, which gives 9.
            now.push_back(static_cast<int>(std::lround((here.x - x) / 0.125f)));
        }
        // The first step with all three copies visible sets the reference that the later steps
        // must reproduce.
        if (delays.empty()) delays = now;
        EXPECT_EQ(now, delays) << "step " << step;
    }
    // Step 2 reaches 0.25 and step 3 reaches 0.375, the first value past 0.3. The next distance
    // counts from that mark, hence 6 and 9.
    EXPECT_EQ(shownAt, (std::vector<int>{3, 6, 9}));
    ASSERT_EQ(delays.size(), 3u);
    EXPECT_GT(delays[0], delays[1]);
    EXPECT_GT(delays[1], delays[2]);
    EXPECT_GT(delays[2], 0);
    EXPECT_EQ(delays, (std::vector<int>{9, 6, 3}));
}

TEST_F(ConnectedStarTest, AFallingStarSinksAtItsSpeedAndSpinsItsModelButNotWhilePaused)
{
    GameObject* const go = GameObject::Create("Falling");
    GameObject* const model = GameObject::Create("Model");
    model->transform().SetParent(&go->transform());
    FallingStarPhysics* const fall = go->AddComponent<FallingStarPhysics>();
    fall->FallSpeed = 2.0f;
    fall->RotateSpeed = 90.0f;
    fall->Model = model;
    fall->StartRot = {0, 0, 30};
    Tick(); // its first frame turns the model, then the first step moves
    EXPECT_NEAR(go->transform().Position().y, -2.0f * kFrame, 1e-5f);
    Tick(49);
    EXPECT_NEAR(go->transform().Position().y, -2.0f, 1e-3f) << "one second";
    // The quarter turn stands on the left, so it acts after the starting tilt: the model turns
    // about the vertical axis and keeps its lean of 30 degrees.
    const Quaternion expected = Quaternion::AngleAxis(90.0f, Vector3::Up()) * Quaternion::Euler(0, 0, 30);
    const Quaternion turned = model->transform().Rotation();
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(turned, expected)), 1.0f, 1e-4f);

    // Frames still run at time scale 0, but no game time passes, so both values must stay where
    // the first second left them.
    Time::SetTimeScale(0.0f);
    Tick(20);
    EXPECT_NEAR(go->transform().Position().y, -2.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(Quaternion::Dot(model->transform().Rotation(), turned)), 1.0f, 1e-5f);
}

} // namespace
} // namespace game::pickup_test
