// Where the aimed patterns put their bullets and where they point them: at the
// target or the player, in fans and scatters, around the nearest enemies, or
// straight up; what each takes once per burst and what it reads at every bullet.

#include "tests/game/Shooters/SpawnerFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/Shooters/BulletSpawners/DirectSpawner.h"
#include "game/Shooters/BulletSpawners/EnemySectorScatterSpawner.h"
#include "game/Shooters/BulletSpawners/EnemySectorSpawner.h"
#include "game/Shooters/BulletSpawners/IdleSpawner.h"
#include "game/Shooters/BulletSpawners/NearEnemySpawner.h"
#include "game/Shooters/BulletSpawners/SectorScatterSpawner.h"
#include "game/Shooters/BulletSpawners/SectorSpawner.h"

namespace game::spawner_test {
namespace {

using AimedSpawners = SpawnerTest;

// Owner at (1, 2); the player 3 right and 4 up of it.
const Vector3 kOwnerAt{1.0f, 2.0f, 0.0f};
const Vector3 kPlayerAt{4.0f, 6.0f, 0.0f};
// The offset (3, 4) has length 5, so the aim is (0.6, 0.8), about 53.13 degrees counterclockwise
// from +X. Tests that move the owner or the target still compare with this constant when the
// pattern should have taken its aim once.
const Vector3 kAim = Unit(Vector3{3.0f, 4.0f, 0.0f});

// Bullet j stood on the owner's place heading along the aim turned by offsets[j] degrees.
void ExpectFanFromTheOwner(const std::vector<Pose>& poses, const std::vector<double>& offsets)
{
    // A fatal check in a helper leaves only the helper, so the calling test goes on to its next
    // case. It also keeps the loop from reading past the end of offsets.
    ASSERT_EQ(poses.size(), offsets.size());
    for (std::size_t j = 0; j < poses.size(); ++j) {
        EXPECT_TRUE(Near(poses[j].position, kOwnerAt)) << "bullet " << j;
        EXPECT_TRUE(Near(poses[j].up, TurnedAboutZ(kAim, offsets[j]))) << "bullet " << j;
    }
}

// The count of zero is part of the rule: the burst has to end without a bullet instead of firing a
// first one before looking at the count.
TEST_F(AimedSpawners, DirectSpawnerFiresEveryBulletOfTheBurstAlongOneHeadingFromTheStart)
{
    SetPlayer(kPlayerAt);
    for (const int count : {0, 1, 2, 3}) {
        SCOPED_TRACE("count " + std::to_string(count));
        auto pattern = MakePattern<DirectSpawner>(count, 0.0f);
        pattern->SpawnTarget = Shooter::Target::Player;
        std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
        Fire(*shooter);
        RunToEnd();
        ASSERT_EQ(Made(), count);
        for (const Pose& pose : poses) {
            EXPECT_TRUE(Near(pose.position, kOwnerAt));
            EXPECT_TRUE(Near(pose.up, kAim));
        }
        // Made() is compared with the count of this round alone, so the bullets of the round
        // before must be dropped first; otherwise the round for 2 would also see the bullet from
        // the round for 1.
        Forget();
    }
}

TEST_F(AimedSpawners, DirectSpawnerKeepsTheStartAndHeadingOfTheBurstWhenOwnerAndTargetMove)
{
    Character* const player = SetPlayer(kPlayerAt);
    // The 0.05 interval leaves bullets two and three for later frames, so the moves made right
    // after Fire come in the middle of the burst.
    auto pattern = MakePattern<DirectSpawner>(3, 0.05f);
    pattern->SpawnTarget = Shooter::Target::Player;
    std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
    Fire(*shooter);
    owner->transform().SetPosition(Vector3{-5.0f, 0.0f, 0.0f});
    // From the new places the aim would be straight down, (0, -9), and the start (-5, 0). A
    // pattern that read either one again at a later bullet would therefore miss both expected
    // values clearly.
    player->transform().SetPosition(Vector3{-5.0f, -9.0f, 0.0f});
    RunToEnd();
    ASSERT_EQ(Made(), 3);
    for (const Pose& pose : poses) {
        EXPECT_TRUE(Near(pose.position, kOwnerAt));
        EXPECT_TRUE(Near(pose.up, kAim));
    }
}

TEST_F(AimedSpawners, DirectSpawnerScattersInXYWithinRandomRangeAndKeepsTheStartDepth)
{
    // Player and owner are both raised to depth 0.5, so the offset between them stays (3, 4, 0)
    // and kAim remains the right heading.
    SetPlayer(kPlayerAt + Vector3{0.0f, 0.0f, 0.5f});
    owner->transform().SetPosition(Vector3{1.0f, 2.0f, 0.5f});
    auto pattern = MakePattern<DirectSpawner>(8, 0.0f);
    pattern->SpawnTarget = Shooter::Target::Player;
    pattern->RandomRange = 0.5f;
    std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
    // The generator's state is copied immediately before Fire, so the copy yields the same numbers
    // as the burst without using up any of them. A draw placed between these two lines would put
    // the replay out of step.
    Random::State replay = Random::GetState();
    Fire(*shooter);
    RunToEnd();
    ASSERT_EQ(Made(), 8);
    // The first bullet's draw comes straight after the burst began.
    const Vector3 r = replay.InsideUnitSphere();
    // The draw is a point in a sphere of radius 1, scaled by RandomRange. Its z is dropped, which
    // is why the expected depth is the plain 0.5 of the start.
    EXPECT_TRUE(Near(poses[0].position, Vector3{1.0f + 0.5f * r.x, 2.0f + 0.5f * r.y, 0.5f}));
    int apart = 0;
    for (const Pose& pose : poses) {
        const Vector3 offset = pose.position - Vector3{1.0f, 2.0f, 0.5f};
        EXPECT_LE(offset.Magnitude(), 0.5f + 1e-5f);
        EXPECT_FLOAT_EQ(pose.position.z, 0.5f);
        EXPECT_TRUE(Near(pose.up, kAim));
        if (offset.Magnitude() > 0.01f) ++apart;
    }
    // Two of the eight may land within 0.01 of the start by chance; the check only has to rule out
    // a scatter that is missing or applied to the first bullet alone.
    EXPECT_GE(apart, 6);
}

TEST_F(AimedSpawners, EnemySectorSpawnerLaysAFanCentredOnThePlayer)
{
    SetPlayer(kPlayerAt);
    struct Case {
        int count;
        float bias;
        float offset;
        std::vector<double> offsets; // from the player direction, counterclockwise
    };
    // The offsets follow OffsetAngle + (j - count / 2) * biasAngle with whole-number division. For
    // four bullets at 15 degrees, count / 2 is 2, so j = 0 gives -30 and j = 3 gives 15; for two
    // at 10 degrees turned by -20, j = 0 gives -30 and j = 1 gives -20.
    const Case cases[] = {
        {0, 15.0f, 0.0f, {}},
        {1, 15.0f, 0.0f, {0.0}},
        {1, 15.0f, 30.0f, {30.0}},
        {3, 15.0f, 0.0f, {-15.0, 0.0, 15.0}},
        {4, 15.0f, 0.0f, {-30.0, -15.0, 0.0, 15.0}}, // an even count leans clockwise by half a spacing
        {2, 10.0f, -20.0f, {-30.0, -20.0}},
        {5, 12.0f, 90.0f, {66.0, 78.0, 90.0, 102.0, 114.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + " bias " + std::to_string(c.bias) + " offset " +
                     std::to_string(c.offset));
        // SpawnTarget is left alone: this fan is expected on the player without it, unlike
        // SectorSpawner further down, which is told to aim at Player.
        auto pattern = MakePattern<EnemySectorSpawner>(c.count, 0.0f);
        pattern->biasAngle = c.bias;
        pattern->OffsetAngle = c.offset;
        std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
        Fire(*shooter);
        RunToEnd();
        ExpectFanFromTheOwner(poses, c.offsets);
        Forget();
    }
}

TEST_F(AimedSpawners, EnemySectorSpawnerRecentresItsFanWhenTheCountChangesMidBurst)
{
    SetPlayer(kPlayerAt);
    auto pattern = MakePattern<EnemySectorSpawner>(3, 0.05f);
    std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
    Fire(*shooter);
    // Added after Fire has already made the first bullet, so the count goes from 3 to 5 with the
    // burst under way.
    shooter->BulletCountPropertyProcessor->AddProcessor(Processer<int>::Modifier([](int n) { return n + 2; }));
    RunToEnd();
    // The first bullet was laid for three, the rest for five.
    const double expected[] = {-15.0, -15.0, 0.0, 15.0, 30.0};
    ASSERT_EQ(Made(), 5);
    for (int j = 0; j < 5; ++j) EXPECT_TRUE(Near(poses[j].up, TurnedAboutZ(kAim, expected[j]))) << "bullet " << j;
}

TEST_F(AimedSpawners, EnemySectorScatterSpawnerSpreadsAboutThePlayerFromTheOwnersCurrentPlace)
{
    SetPlayer(kPlayerAt);
    auto pattern = MakePattern<EnemySectorScatterSpawner>(6, 0.0f);
    pattern->biasAngle = 20.0f;
    std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
    Random::State replay = Random::GetState();
    Fire(*shooter);
    const std::vector<Vector3> places = RunWhileTheOwnerWalks(Vector3{0.5f, 0.0f, 0.0f});
    ASSERT_EQ(Made(), 6);
    // The aim was taken once, from the first place.
    const float first = replay.Range(-20.0f, 20.0f);
    EXPECT_TRUE(Near(poses[0].up, TurnedAboutZ(kAim, first)));
    int spread = 0;
    for (std::size_t j = 0; j < poses.size(); ++j) {
        // Using the bullet number as the index into places relies on one bullet per frame, which
        // this pattern keeps to even with a zero interval.
        EXPECT_TRUE(Near(poses[j].position, places[j])) << "bullet " << j;
        const double off = AngleFromTo(kAim, poses[j].up);
        EXPECT_LE(std::fabs(off), 20.0 + 1e-3) << "bullet " << j;
        // Bullet 0 is compared with itself and never counts, so spread can reach 5 at most, and
        // the check below lets one later bullet fall close to the first.
        if (std::fabs(off - AngleFromTo(kAim, poses[0].up)) > 0.01) ++spread;
    }
    EXPECT_GE(spread, 4);
}

TEST_F(AimedSpawners, PlayerAimedPatternsWithoutAPlayerEndTheirBurstAtOnce)
{
    const std::shared_ptr<BulletSpawner> patterns[] = {MakePattern<EnemySectorSpawner>(3, 0.05f),
                                                       MakePattern<EnemySectorScatterSpawner>(3, 0.0f)};
    for (const std::shared_ptr<BulletSpawner>& pattern : patterns) {
        std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
        int asked = 0;
        // This counts requests for a bullet template, not bullets. Zero requests shows that the
        // burst stopped before it tried to make anything, which a bullet count of zero could not
        // tell apart from a failed creation.
        shooter->BulletObjProcessor->AddProcessor(Processer<const GameObject*>::Modifier([&asked](const GameObject* t) {
            ++asked;
            return t;
        }));
        Fire(*shooter);
        EXPECT_EQ(asked, 0);
        EXPECT_FALSE(BurstRunning());
    }
    // A player who has gone counts as none.
    Character* const player = SetPlayer(kPlayerAt);
    Destroy(&player->gameObject());
    // The frame lets the destruction take effect before the next shooter fires; the level's player
    // is not reset by hand, so the pattern has to cope with one that was there and is gone.
    Tick();
    std::shared_ptr<Shooter> shooter = MakeShooter(MakePattern<EnemySectorSpawner>(3, 0.0f));
    Fire(*shooter);
    EXPECT_EQ(Made(), 0);
    EXPECT_FALSE(BurstRunning());
}

TEST_F(AimedSpawners, IdleSpawnerBulletsHeadAlongPlusYWhateverTheOwnersFacing)
{
    // With the owner turned by 45 degrees, a heading taken from its transform would differ from
    // +Y.
    owner->transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 45.0f));
    for (const int count : {0, 1, 3}) {
        SCOPED_TRACE("count " + std::to_string(count));
        std::shared_ptr<Shooter> shooter = MakeShooter(MakePattern<IdleSpawner>(count, 0.0f));
        Fire(*shooter);
        const std::vector<Vector3> places = RunWhileTheOwnerWalks(Vector3{0.0f, -1.0f, 0.0f});
        ASSERT_EQ(Made(), count);
        for (std::size_t j = 0; j < poses.size(); ++j) {
            EXPECT_TRUE(Near(poses[j].position, places[j]));
            EXPECT_TRUE(Near(poses[j].up, Vector3::Up()));
            // The up vector alone would also accept a bullet flipped about the Y axis; checking
            // right as well pins the whole rotation.
            EXPECT_TRUE(Near(poses[j].right, Vector3::Right()));
        }
        Forget();
    }
}

TEST_F(AimedSpawners, TheSectorKindsPlaceEachBulletAtTheOwnersSpawnPointOfThatMoment)
{
    SetPlayer(kPlayerAt);
    const std::shared_ptr<BulletSpawner> patterns[] = {
        MakePattern<EnemySectorSpawner>(3, 0.05f), MakePattern<EnemySectorScatterSpawner>(3, 0.05f),
        MakePattern<SectorSpawner>(3, 0.05f), MakePattern<SectorScatterSpawner>(3, 0.05f)};
    for (const std::shared_ptr<BulletSpawner>& pattern : patterns) {
        SCOPED_TRACE(ReadableTypeName(typeid(*pattern)));
        pattern->SpawnTarget = Shooter::Target::Player;
        std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
        Fire(*shooter);
        const std::vector<Vector3> places = RunWhileTheOwnerWalks(Vector3{0.25f, 0.0f, 0.0f});
        ASSERT_EQ(Made(), 3);
        // Moved every frame; a bullet made in frame k stands where the owner was then.
        for (const Pose& pose : poses) EXPECT_TRUE(Near(pose.position, places[pose.frame]));
        // The owner has walked away during the burst, so it goes back to give the next pattern the
        // same start.
        owner->transform().SetPosition(kOwnerAt);
        Forget();
    }
}

class NearEnemySpawnerTest : public SpawnerTest {
protected:
    // Each bullet lies StartOffset from its enemy at a whole-degree place and heads at its centre.
    void ExpectAround(const Pose& pose, Vector3 centre, float radius)
    {
        const Vector3 out = pose.position - centre;
        EXPECT_NEAR(out.Magnitude(), radius, 1e-4f);
        EXPECT_TRUE(Near(pose.up, Unit(centre - pose.position)));
        const double degrees = AngleFromTo(Vector3::Right(), out);
        // The random angle is not replayed; only its being whole is checked, so 137 degrees passes
        // and 137.5 misses by half a degree.
        EXPECT_NEAR(degrees, std::round(degrees), 1e-3) << "a whole number of degrees";
    }
};

TEST_F(NearEnemySpawnerTest, EachVolleyCirclesTheNearestEnemiesInReachNearestFirst)
{
    SetPlayer(Vector3{0.0f, 0.0f, 0.0f});
    // Registered out of order; five are in reach.
    const Vector3 enemies[] = {{0, 5, 0}, {2, 0, 0}, {0, -9, 0}, {-3, 0, 0}, {7, 0, 0}, {20, 0, 0}};
    for (const Vector3& e : enemies) AddEnemy(e);
    // For this pattern the count is the number of volleys, not of bullets: two volleys at three
    // targets each make six.
    auto pattern = MakePattern<NearEnemySpawner>(2, 0.0f);
    pattern->MaxTargetCount = 3;
    pattern->StartOffset = 1.5f;
    std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
    Fire(*shooter);
    EXPECT_EQ(Made(), 3) << "a whole volley inside the call";
    RunToEnd();
    ASSERT_EQ(Made(), 6);
    // The distances from the player are 5, 2, 9, 3, 7 and 20. Sorted, the first three are 2, 3 and
    // 5, so the enemies at 7 and 9 are in reach but beyond MaxTargetCount.
    const Vector3 nearest[] = {{2, 0, 0}, {-3, 0, 0}, {0, 5, 0}};
    for (int v = 0; v < 2; ++v) {
        for (int k = 0; k < 3; ++k) {
            const Pose& pose = poses[v * 3 + k];
            // Even at a zero interval the second volley waits for the next frame, so the frame
            // number equals the volley number.
            EXPECT_EQ(pose.frame, v);
            ExpectAround(pose, nearest[k], 1.5f);
        }
    }
}

TEST_F(NearEnemySpawnerTest, AVolleyWithoutTargetsMakesNothingButStillCountsAndWaits)
{
    struct Case {
        const char* name;
        bool player;
        Vector3 enemy;
        float reach;
    };
    // The first case puts the enemy at exactly the reach, 12 against 12, so the limit itself
    // counts as out of reach. An enemy at the origin stands for having none.
    const Case cases[] = {
        {"nearest beyond reach", true, {0, 12, 0}, 12.0f},
        {"no enemy", true, {}, 12.0f},
        {"no player", false, {0, 1, 0}, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level->CurrentPlayer = nullptr;
        level->CurrentEnemies.clear();
        if (c.player) SetPlayer(Vector3::Zero());
        if (c.enemy != Vector3::Zero()) AddEnemy(c.enemy);
        auto pattern = MakePattern<NearEnemySpawner>(3, 0.05f);
        pattern->MaxAvailableDistance = c.reach;
        std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
        Fire(*shooter);
        const int end = RunToEnd();
        EXPECT_EQ(Made(), 0);
        // Nine frames over three volleys is three frames for each 0.05 wait, including the wait
        // after the last volley.
        EXPECT_EQ(end, 9) << "three volleys, each followed by its wait";
        Forget();
    }
}

TEST_F(NearEnemySpawnerTest, EachVolleyFindsTheEnemiesWhereTheyAreThen)
{
    SetPlayer(Vector3::Zero());
    Character* const enemy = AddEnemy(Vector3{3.0f, 0.0f, 0.0f});
    auto pattern = MakePattern<NearEnemySpawner>(2, 0.0f);
    pattern->StartOffset = 0.5f;
    std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
    Fire(*shooter);
    // The first volley was made inside Fire, so this move falls between the two volleys and only
    // the second may follow it.
    enemy->transform().SetPosition(Vector3{0.0f, -4.0f, 0.0f});
    RunToEnd();
    ASSERT_EQ(Made(), 2);
    ExpectAround(poses[0], Vector3{3.0f, 0.0f, 0.0f}, 0.5f);
    ExpectAround(poses[1], Vector3{0.0f, -4.0f, 0.0f}, 0.5f);
}

TEST_F(AimedSpawners, SectorScatterSpawnerSpreadsAboutTheTargetWithinBiasAngle)
{
    // SpawnTarget keeps its default here, which picks an enemy by its distance to the player, so a
    // player is needed although nothing is aimed at it.
    SetPlayer(Vector3{0.0f, -6.0f, 0.0f});
    AddEnemy(Vector3{-2.0f, 5.0f, 0.0f}); // the enemy nearest the player
    auto pattern = MakePattern<SectorScatterSpawner>(5, 0.0f);
    pattern->biasAngle = 30.0f;
    std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
    Random::State replay = Random::GetState();
    Fire(*shooter);
    // All five in the call, so every draw can be replayed.
    ASSERT_EQ(Made(), 5);
    const Vector3 aim = Unit(Vector3{-3.0f, 3.0f, 0.0f});
    // Each bullet takes one draw, so the loop must visit the poses in firing order for the
    // replayed numbers to match.
    for (const Pose& pose : poses) {
        EXPECT_TRUE(Near(pose.position, kOwnerAt));
        EXPECT_TRUE(Near(pose.up, TurnedAboutZ(aim, replay.Range(-30.0f, 30.0f))));
    }
}

TEST_F(AimedSpawners, SectorSpawnerFiresAtTheTargetThenAlternatesOutward)
{
    SetPlayer(kPlayerAt);
    struct Case {
        int count;
        float bias;
        std::vector<double> offsets;
    };
    // Bullet j is turned by (j + 1) / 2 spacings, whole-number division, against the sign of
    // biasAngle for odd j and with it for even j. With -10, bullet 5 gets 3 spacings the other
    // way, +30, and bullet 4 gets 2 spacings, -20.
    const Case cases[] = {
        {0, 15.0f, {}},
        {1, 15.0f, {0.0}},
        {2, 15.0f, {0.0, -15.0}},
        {5, 15.0f, {0.0, -15.0, 15.0, -30.0, 30.0}},
        {6, -10.0f, {0.0, 10.0, -10.0, 20.0, -20.0, 30.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + " bias " + std::to_string(c.bias));
        auto pattern = MakePattern<SectorSpawner>(c.count, 0.0f);
        pattern->biasAngle = c.bias;
        pattern->SpawnTarget = Shooter::Target::Player;
        std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
        Fire(*shooter);
        // A zero interval makes the whole fan before the firing call returns.
        EXPECT_FALSE(BurstRunning());
        ExpectFanFromTheOwner(poses, c.offsets);
        Forget();
    }
}

TEST_F(AimedSpawners, SectorSpawnerKeepsEveryBulletsPlaceInTheFanWhenOneCouldNotBeMade)
{
    SetPlayer(kPlayerAt);
    auto pattern = MakePattern<SectorSpawner>(4, 0.0f);
    pattern->SpawnTarget = Shooter::Target::Player;
    std::shared_ptr<Shooter> shooter = MakeShooter(pattern);
    int asked = 0;
    // The second request gets no template, so bullet 1 and its -15 degrees are left out. The index
    // still advances: bullets 2 and 3 keep 15 and -30 instead of closing the gap.
    shooter->BulletObjProcessor->AddProcessor(Processer<const GameObject*>::Modifier(
        [&asked](const GameObject* t) -> const GameObject* { return asked++ == 1 ? nullptr : t; }));
    Fire(*shooter);
    ASSERT_EQ(Made(), 3);
    EXPECT_TRUE(Near(poses[0].up, kAim));
    EXPECT_TRUE(Near(poses[1].up, TurnedAboutZ(kAim, 15.0)));
    EXPECT_TRUE(Near(poses[2].up, TurnedAboutZ(kAim, -30.0)));
}

TEST_F(AimedSpawners, AimedPatternsWithoutATargetAimAtTheShootersLastTargetPosition)
{
    SetPlayer(Vector3{0.0f, -6.0f, 0.0f});
    Character* const enemy = AddEnemy(Vector3{4.0f, 6.0f, 0.0f});
    const std::shared_ptr<BulletSpawner> patterns[] = {MakePattern<DirectSpawner>(1, 0.0f),
                                                       MakePattern<SectorSpawner>(1, 0.0f),
                                                       MakePattern<SectorScatterSpawner>(1, 0.0f)};
    std::vector<std::shared_ptr<Shooter>> shooters;
    for (const std::shared_ptr<BulletSpawner>& pattern : patterns) {
        // A zero spread takes the randomness out, so the scatter pattern can be held to the same
        // exact heading as the other two.
        if (auto* scatter = dynamic_cast<SectorScatterSpawner*>(pattern.get())) scatter->biasAngle = 0.0f;
        // The shooters are kept because the last target position belongs to each of them; the
        // second round must fire the very ones that found the enemy in the first.
        shooters.push_back(MakeShooter(pattern));
        Fire(*shooters.back());
        EXPECT_TRUE(Near(poses.back().up, kAim));
    }
    Destroy(&enemy->gameObject());
    Tick();
    for (const std::shared_ptr<Shooter>& shooter : shooters) {
        SCOPED_TRACE(ReadableTypeName(typeid(*shooter->_shooterConfig->Spawner)));
        // The player is still there at (0, -6), so a pattern that fell back on it would aim down
        // and fail; the heading has to stay on (4, 6), where the enemy last stood.
        Fire(*shooter);
        EXPECT_TRUE(Near(poses.back().up, kAim));
    }
    // A shooter that never resolved a target aims at the origin.
    std::shared_ptr<Shooter> fresh = MakeShooter(MakePattern<SectorSpawner>(1, 0.0f));
    Fire(*fresh);
    EXPECT_TRUE(Near(poses.back().up, Unit(Vector3::Zero() - kOwnerAt)));
}

} // namespace
} // namespace game::spawner_test
