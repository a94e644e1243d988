// Where the ring and area patterns put their bullets and where they point
// them: squares of scatter, rings spaced in whole degrees (and the gaps that
// leaves), rings that run on past the full circle, pairs tilted out of the
// play plane with their log lines, and the ring groups that tell each bullet
// its place.

#include "tests/game/Shooters/SpawnerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/Shooters/BulletMovementController.h"
#include "game/Shooters/BulletSpawners/DistanceScatterSpawner.h"
#include "game/Shooters/BulletSpawners/RoundOffsetSpawner.h"
#include "game/Shooters/BulletSpawners/RoundScatterSpawner.h"
#include "game/Shooters/BulletSpawners/RoundSpawner.h"
#include "game/Shooters/BulletSpawners/SphereSpawner.h"
#include "game/Shooters/BulletSpawners/SurroundSpawner.h"

namespace game::spawner_test {
namespace {

using RingSpawners = SpawnerTest;

// Expected places below are measured from this point, so a burst must start with the owner
// standing here; a test that moves the owner between cases has to put it back.
const Vector3 kStart{1.0f, 2.0f, 0.0f};

// A count chain that answers from a script, one answer per question (the last one repeats).
Processer<int>::Modifier Scripted(std::vector<int> answers)
{
    // The position in the script sits behind a shared pointer, so copies of the lambda advance one
    // common counter. A plain captured number would be read-only inside the lambda, and every copy
    // would have its own.
    auto asked = std::make_shared<std::size_t>(0);
    // The incoming count is ignored: the scripted answer replaces the pattern's ShootCount instead
    // of adjusting it.
    return Processer<int>::Modifier([answers, asked](int) {
        // The script must hold at least one answer, since size() - 1 wraps around when it is
        // empty. With {1, 0} the first question gets 1, the second 0, and the third is clamped
        // from index 2 back to 1, which gives 0 again.
        const int answer = answers[std::min(*asked, answers.size() - 1)];
        ++*asked;
        return answer;
    });
}

TEST_F(RingSpawners, ScatterKindsWithTheirDefaultsPutTheWholeBurstOnTheSpawnPointInTheFiringFrame)
{
    bulletTemplate->transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 30.0f));
    auto distance = std::make_shared<DistanceScatterSpawner>();
    auto round = std::make_shared<RoundScatterSpawner>();
    distance->ShootCount = 4;
    round->ShootCount = 4;
    for (const std::shared_ptr<BulletSpawner>& pattern : {std::shared_ptr<BulletSpawner>(distance),
                                                          std::shared_ptr<BulletSpawner>(round)}) {
        SCOPED_TRACE(ReadableTypeName(typeid(*pattern)));
        std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
        Fire(*shooter);
        ASSERT_EQ(Made(), 4);
        // No frame has been ticked since Fire, so the four bullets came from the firing call
        // itself and nothing is left to run later.
        EXPECT_FALSE(BurstRunning());
        for (const Pose& pose : poses) EXPECT_TRUE(Near(pose.position, kStart));
        // Drops the recorded bullets, so that the next pattern's counts start from zero again.
        Forget();
    }
}

// Returning the base pointer gives both instantiations the same function type, so a case table can
// hold either one. MaxDistance has to be set here, while the concrete kind is still known.
template <class Kind>
std::shared_ptr<BulletSpawner> Scatter(int count, float maxDistance)
{
    auto pattern = MakePattern<Kind>(count, 0.0f);
    pattern->MaxDistance = maxDistance;
    return pattern;
}

// Both draw u then v over the square about the start and keep its depth; then
// DistanceScatter leaves the turn the template made (30 degrees), RoundScatter draws a whole
// degree. The places and headings below are what the fixture's seed gives: with the start
// at (1, 2, -0.5), a bullet at (S.x + MaxDistance x u, S.y + MaxDistance x v) inside the
// square of half side MaxDistance.
TEST_F(RingSpawners, ScatterKindsDrawUThenVOverTheSquareThenTurnAsTheirKindSays)
{
    // One expected bullet. A heading of 0 points along +y and 90 along -x, so 30 stands for an up
    // vector of about (-0.5, 0.866).
    struct Bullet {
        Vector3 position;
        double heading; // degrees from +y, positive toward -x
    };
    struct Case {
        const char* name;
        // A maker rather than a finished pattern: the loop passes the number of expected bullets
        // as the count, so the two cannot drift apart.
        std::shared_ptr<BulletSpawner> (*make)(int count, float maxDistance);
        float maxDistance;
        std::vector<Bullet> bullets;
    };
    // The order of the cases and their bullet counts matter. The second case draws on from where
    // the first left the random sequence, so inserting, removing or swapping entries changes the
    // numbers expected after them. As an example, the first bullet's x of 0.938327 is 1 + 2 x u
    // with u about -0.031, and its y of 0.267308 is 2 + 2 x v with v about -0.866.
    const Case cases[] = {
        {"DistanceScatterSpawner", &Scatter<DistanceScatterSpawner>, 2.0f,
         {{{0.938327f, 0.267308f, -0.5f}, 30}, {{-0.262948f, 1.335683f, -0.5f}, 30}, {{2.055468f, 0.101252f, -0.5f}, 30}}},
        {"RoundScatterSpawner", &Scatter<RoundScatterSpawner>, 1.5f,
         {{{0.181999f, 2.519074f, -0.5f}, 236},
          {{1.939348f, 1.836451f, -0.5f}, 150},
          {{-0.021567f, 3.191383f, -0.5f}, 35},
          {{0.193604f, 1.615985f, -0.5f}, 59}}},
    };
    bulletTemplate->transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 30.0f));
    // A depth other than 0 is needed here: at 0, a pattern that reset the depth would give the
    // same places as one that keeps it.
    owner->transform().SetPosition(Vector3{1.0f, 2.0f, -0.5f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Shooter> shooter = MakeShooter(c.make(static_cast<int>(c.bullets.size()), c.maxDistance));
        Fire(*shooter);
        ASSERT_EQ(poses.size(), c.bullets.size());
        for (std::size_t j = 0; j < poses.size(); ++j) {
            const Bullet& want = c.bullets[j];
            EXPECT_TRUE(Near(poses[j].position, want.position, 1e-4f)) << "bullet " << j;
            EXPECT_TRUE(Near(poses[j].up, HeadingOfUpAngle(want.heading))) << "bullet " << j;
            // Each axis is checked by itself because the area is a square, not a disc.
            // RoundScatter's third bullet lies about 1.02 left of the start and 1.19 above it, so
            // about 1.57 away, which is more than its MaxDistance of 1.5 and still inside the
            // square.
            EXPECT_LE(std::fabs(poses[j].position.x - 1.0f), c.maxDistance) << "bullet " << j;
            EXPECT_LE(std::fabs(poses[j].position.y - 2.0f), c.maxDistance) << "bullet " << j;
        }
        Forget();
    }
}

// The spacing is 360 divided by the pattern's own ShootCount in whole degrees, while the number of
// bullets comes from the count chain. For 4 + 2 the step stays 90 rather than becoming 60, so
// bullets 4 and 5 land at 360 and 450, on top of bullets 0 and 1.
TEST_F(RingSpawners, RoundOffsetSpawnerSpacesByItsOwnCountAndHeadsAlongTheRing)
{
    struct Case {
        int shootCount;
        int added; // by the count chain
        float angleOffset;
        float radius;
        std::vector<double> angles;
    };
    const Case cases[] = {
        {4, 0, 0.0f, 2.0f, {0, 90, 180, 270}},
        // Bullets the chains add run on past the full circle, onto the first ones' places.
        {4, 2, 0.0f, 2.0f, {0, 90, 180, 270, 360, 450}},
        // No own count: the spacing is 0 and every bullet lies at AngleOffset.
        {0, 3, 15.0f, 2.0f, {15, 15, 15}},
        {1, 0, 30.0f, 1.0f, {30}},
        {7, 0, 10.0f, 1.5f, {10, 61, 112, 163, 214, 265, 316}},
        {2, 0, 0.0f, -1.0f, {0, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("ShootCount " + std::to_string(c.shootCount) + " + " + std::to_string(c.added));
        auto pattern = MakePattern<RoundOffsetSpawner>(c.shootCount, 0.0f);
        pattern->AngleOffset = c.angleOffset;
        pattern->Offset = c.radius;
        std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
        const int added = c.added;
        if (added != 0)
            shooter->BulletCountPropertyProcessor->AddProcessor(Processer<int>::Modifier([added](int n) { return n + added; }));
        Fire(*shooter);
        ASSERT_EQ(poses.size(), c.angles.size());
        for (std::size_t j = 0; j < poses.size(); ++j) {
            // A negative radius mirrors the place through the start but leaves the heading alone:
            // with -1 the bullet at angle 0 lies at (0, 2) and still heads along +y.
            EXPECT_TRUE(Near(poses[j].position, kStart + c.radius * Dir(c.angles[j]))) << "bullet " << j;
            // A quarter turn past the bullet's own angle is the ring's tangent, counter-clockwise:
            // the bullet at +x heads along +y.
            EXPECT_TRUE(Near(poses[j].up, Dir(c.angles[j] + 90.0))) << "bullet " << j;
        }
        Forget();
    }
}

TEST_F(RingSpawners, RingAndAreaKindsKeepTheSpawnPointOfTheBurstsStart)
{
    // These two get their radius here, before they go into the table as base pointers.
    // RoundOffsetSpawner and SphereSpawner keep their default Offset, which is where the radius of
    // 2 in their rows comes from.
    auto round = MakePattern<RoundSpawner>(3, 0.05f);
    auto surround = MakePattern<SurroundSpawner>(3, 0.05f);
    round->DistanceOffset = 1.0f;
    surround->DistanceOffset = 1.0f;
    struct Case {
        std::shared_ptr<BulletSpawner> pattern;
        float radius; // how far from the start each bullet lies
    };
    const Case cases[] = {
        {MakePattern<DistanceScatterSpawner>(3, 0.05f), 0.0f}, {MakePattern<RoundScatterSpawner>(3, 0.05f), 0.0f},
        {MakePattern<RoundOffsetSpawner>(3, 0.05f), 2.0f},     {MakePattern<SphereSpawner>(2, 0.05f), 2.0f},
        {round, 1.0f},                                         {surround, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ReadableTypeName(typeid(*c.pattern)));
        std::shared_ptr<Shooter> shooter = MakeShooter(c.pattern);
        Fire(*shooter);
        while (BurstRunning()) {
            // The owner jumps more than three units each frame while the burst is still running,
            // so a bullet placed around its present position would miss the expected distance from
            // kStart.
            owner->transform().SetPosition(OwnerPoint() + Vector3{-3.0f, 1.0f, 0.0f});
            Tick();
        }
        // At least three, not exactly three: SphereSpawner counts pairs, so its 2 makes four
        // bullets.
        ASSERT_GE(Made(), 3);
        for (const Pose& pose : poses) EXPECT_NEAR((pose.position - kStart).Magnitude(), c.radius, 1e-4f);
        // The next case's burst has to start at kStart again, or its distances would be measured
        // from the wrong point.
        owner->transform().SetPosition(kStart);
        Forget();
    }
}

// RoundSpawner and SurroundSpawner make the same rings and groups.
template <class Kind>
class RingGroups : public SpawnerTest {
protected:
    // `bullet` counts the bullets actually made, in order and across bursts until Forget; it is
    // not a place on the ring. The bullet must still exist, because its component is read through
    // the reference.
    std::shared_ptr<BulletGroupDatas> GroupOf(int bullet) const
    {
        return owner->made[bullet]->template GetComponent<BulletMovementController>()->GroupDatas;
    }
    // The place the bullet was told it has in its group. It differs from the argument once a
    // bullet of the ring could not be made, or in a second burst.
    int IndexOf(int bullet) const
    {
        return owner->made[bullet]->template GetComponent<BulletMovementController>()->BulletIndex;
    }
};
using RingKinds = ::testing::Types<RoundSpawner, SurroundSpawner>;
// Each TYPED_TEST below runs once per kind. Its body reaches the fixture through `this->` because
// the base class depends on the type parameter.
TYPED_TEST_SUITE(RingGroups, RingKinds);

TYPED_TEST(RingGroups, BulletsLieOnTheRingHeadingOutwardSpacedInWholeDegrees)
{
    struct Case {
        int count;
        float angleOffset;
        float radius;
        std::vector<double> angles;
    };
    // A radius of 0 puts both bullets on the start point, yet they still head along -90 and 90:
    // the heading comes from the ring angle, not from the direction between start and bullet.
    const Case cases[] = {
        {4, 0.0f, 1.5f, {0, 90, 180, 270}}, // +x, +y, -x, -y
        // 360 / 7 is 51 in whole degrees: the ring spans 0 to 306 and leaves a wider gap before the first.
        {7, 0.0f, 1.0f, {0, 51, 102, 153, 204, 255, 306}},
        {1, 45.0f, 2.0f, {45}},
        {0, 0.0f, 1.0f, {}},
        {2, -90.0f, 0.0f, {-90, 90}},
        {3, 0.0f, 1.0f, {0, 120, 240}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        auto pattern = MakePattern<TypeParam>(c.count, 0.0f);
        pattern->AngleOffset = c.angleOffset;
        pattern->DistanceOffset = c.radius;
        std::shared_ptr<Shooter> shooter = this->MakeShooter(pattern);
        this->Fire(*shooter);
        ASSERT_EQ(this->poses.size(), c.angles.size());
        for (std::size_t j = 0; j < c.angles.size(); ++j) {
            EXPECT_TRUE(Near(this->poses[j].position, kStart + c.radius * Dir(c.angles[j]))) << "bullet " << j;
            EXPECT_TRUE(Near(this->poses[j].up, Dir(c.angles[j]))) << "bullet " << j;
        }
        // With a count of 0 there is no first bullet to read the group from.
        if (c.count > 0) {
            // One group for the burst, holding its bullets in the order they were made.
            const std::shared_ptr<BulletGroupDatas> group = this->GroupOf(0);
            ASSERT_NE(group, nullptr);
            ASSERT_EQ(group->bullets.size(), static_cast<std::size_t>(c.count));
            for (int j = 0; j < c.count; ++j) {
                EXPECT_EQ(this->GroupOf(j), group);
                EXPECT_EQ(this->IndexOf(j), j);
                EXPECT_EQ(group->bullets[j].Get(), this->owner->made[j].Get());
            }
        }
        this->Forget();
    }
}

TYPED_TEST(RingGroups, EachBurstMakesItsOwnGroup)
{
    std::shared_ptr<Shooter> shooter = this->MakeShooter(MakePattern<TypeParam>(3, 0.0f));
    this->Fire(*shooter);
    this->Fire(*shooter);
    ASSERT_EQ(this->Made(), 6);
    // Bullets 0 to 2 belong to the first burst and 3 to 5 to the second, as nothing is forgotten
    // in between. Places start again at 0 in the new group.
    EXPECT_NE(this->GroupOf(0), this->GroupOf(3));
    EXPECT_EQ(this->GroupOf(3)->bullets.size(), 3u);
    EXPECT_EQ(this->IndexOf(3), 0);
}

TYPED_TEST(RingGroups, ABulletThatCouldNotBeMadeLeavesAnEmptyEntrySoPlacesStayAligned)
{
    auto pattern = MakePattern<TypeParam>(4, 0.0f);
    pattern->DistanceOffset = 1.0f;
    std::shared_ptr<Shooter> shooter = this->MakeShooter(pattern);
    int asked = 0;
    // The template chain is asked once per bullet; the second question is answered with null, so
    // the bullet for place 1 is not made.
    shooter->BulletObjProcessor->AddProcessor(Processer<const GameObject*>::Modifier(
        [&asked](const GameObject* t) -> const GameObject* { return asked++ == 1 ? nullptr : t; }));
    this->Fire(*shooter);
    ASSERT_EQ(this->Made(), 3);
    const std::shared_ptr<BulletGroupDatas> group = this->GroupOf(0);
    ASSERT_EQ(group->bullets.size(), 4u);
    EXPECT_EQ(group->bullets[1].Get(), nullptr);
    // The list of made bullets has closed up while the group has not: made bullet 1 holds place 2
    // and made bullet 2 holds place 3.
    EXPECT_EQ(group->bullets[2].Get(), this->owner->made[1].Get());
    EXPECT_EQ(this->IndexOf(1), 2);
    EXPECT_EQ(this->IndexOf(2), 3);
    // Four places are 90 degrees apart, so place 2 heads along 180. Had the ring closed the gap,
    // this bullet would head along 90.
    EXPECT_TRUE(Near(this->poses[1].up, Dir(180.0)));
}

TYPED_TEST(RingGroups, ABulletDestroyedEarlyStaysInItsGroupAsAnAbsentEntry)
{
    std::shared_ptr<Shooter> shooter = this->MakeShooter(MakePattern<TypeParam>(4, 0.0f));
    this->Fire(*shooter);
    ASSERT_EQ(this->Made(), 4);
    const std::shared_ptr<BulletGroupDatas> group = this->GroupOf(0);
    Destroy(this->owner->made[1].Get());
    // The destruction takes effect during the frame; after it the group's entry reads as null,
    // while the list keeps its four entries and the other places stay valid.
    this->Tick();
    ASSERT_EQ(group->bullets.size(), 4u);
    EXPECT_EQ(group->bullets[1].Get(), nullptr);
    for (const int j : {0, 2, 3}) {
        EXPECT_NE(group->bullets[j].Get(), nullptr);
        EXPECT_EQ(this->IndexOf(j), j);
    }
}

TYPED_TEST(RingGroups, ACountOfZeroAtTheRingsLayoutGivesASpacingOfZero)
{
    // The 5 does not affect the result, because the scripted chain replaces it. The zero answer
    // would otherwise be the divisor of the spacing; with a spacing of 0 the single bullet lies at
    // AngleOffset itself.
    auto pattern = MakePattern<TypeParam>(5, 0.0f);
    pattern->AngleOffset = 30.0f;
    pattern->DistanceOffset = 1.0f;
    std::shared_ptr<Shooter> shooter = this->MakeShooter(pattern);
    // One step allowed, then 0 when the ring is laid out and from then on.
    shooter->BulletCountPropertyProcessor->AddProcessor(Scripted({1, 0}));
    this->Fire(*shooter);
    ASSERT_EQ(this->Made(), 1);
    EXPECT_TRUE(Near(this->poses[0].position, kStart + Dir(30.0)));
}

// --- SphereSpawner -------------------------------------------------------------------------

// The log lines that are a plain number, in order.
std::vector<double> NumberLines(const LogCapture& log)
{
    std::vector<double> numbers;
    for (const LogLine& line : log.Lines()) {
        std::size_t used = 0;
        try {
            // Text that does not start with a number makes std::stod throw, which here just means
            // the line is skipped.
            const double value = std::stod(line.text, &used);
            // std::stod stops at the first character it cannot use, so "1.5 s" would parse as 1.5
            // with three characters used. Comparing with the full length drops such lines.
            if (used == line.text.size()) numbers.push_back(value);
        } catch (const std::exception&) {
        }
    }
    return numbers;
}

// The count is the number of pairs, and pairs are 180 / count degrees apart, since each one covers
// two opposite places. With 3 the pairs start at 0, 60 and 120, and their partners follow directly
// at 180, 240 and 300.
TEST_F(RingSpawners, SphereSpawnerFiresOppositePairsTiltedOutOfThePlaneAndLogsEachAngle)
{
    struct Case {
        int count;
        float angleOffset;
        std::vector<double> angles;
    };
    const Case cases[] = {
        {3, 0.0f, {0, 180, 60, 240, 120, 300}},
        {1, 30.0f, {30, 210}},
        {2, 0.0f, {0, 180, 90, 270}},
        {4, 10.0f, {10, 190, 55, 235, 100, 280, 145, 325}},
        {0, 0.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        auto pattern = MakePattern<SphereSpawner>(c.count, 0.0f);
        pattern->AngleOffset = c.angleOffset;
        std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
        // Created anew for each case and just before firing, so the numbers read back belong to
        // this burst.
        LogCapture log;
        Fire(*shooter);
        ASSERT_EQ(poses.size(), c.angles.size());
        const std::vector<double> logged = NumberLines(log);
        ASSERT_EQ(logged.size(), c.angles.size());
        for (std::size_t b = 0; b < c.angles.size(); ++b) {
            SCOPED_TRACE("bullet " + std::to_string(b));
            const double theta = c.angles[b];
            const bool first = b % 2 == 0;
            // The log holds radians: the bullet at 60 degrees logs about 1.0472. The tolerance
            // leaves room for the rounding of a float printed as text.
            EXPECT_NEAR(logged[b], theta * 3.14159265358979323846 / 180.0, 1e-5);
            EXPECT_TRUE(Near(poses[b].position, kStart + 2.0f * Dir(theta)));
            // Turned about its own X (+90 the first of a pair, -90 the second, which also turns 180 about Y).
            EXPECT_TRUE(Near(poses[b].up, Vector3{0.0f, 0.0f, first ? 1.0f : -1.0f}));
            // Forward points from the bullet back to the ring's centre, while up leaves the play
            // plane.
            EXPECT_TRUE(Near(poses[b].forward, -Dir(theta)));
            // The third axis rules out a wrong roll. Both bullets of a pair share it: for the pair
            // at 0 and 180 it is Dir(-90) and Dir(270), the same direction.
            EXPECT_TRUE(Near(poses[b].right, Dir(first ? theta - 90.0 : theta + 90.0)));
        }
        Forget();
    }
}

TEST_F(RingSpawners, SphereSpawnerWithACountOfZeroAtTheLayoutGivesASpacingOfZero)
{
    auto pattern = MakePattern<SphereSpawner>(4, 0.0f);
    pattern->AngleOffset = 20.0f;
    pattern->Offset = 1.0f;
    std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
    shooter->BulletCountPropertyProcessor->AddProcessor(Scripted({1, 0}));
    Fire(*shooter);
    // One allowed step makes a whole pair. The half turn between partners does not come from the
    // spacing, so they stay opposite, at 20 and 200, even when the spacing is 0.
    ASSERT_EQ(Made(), 2);
    EXPECT_TRUE(Near(poses[0].position, kStart + Dir(20.0)));
    EXPECT_TRUE(Near(poses[1].position, kStart + Dir(200.0)));
}

} // namespace
} // namespace game::spawner_test
