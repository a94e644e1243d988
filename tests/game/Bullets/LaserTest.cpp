// Laser beams: how many steps a beam takes and where it stops, whom it
// damages, the records bending it, its move notices (first frame only), its
// width and colour over time, and a beam step of 0 refused at load.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/math/Curve.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/Bullets/SelfDestroyBullets.h"
#include "game/Bullets/SelfExpBulletByDistance.h"
#include "game/Characters/Character.h"
#include "game/Dmgs/DMG.h"
#include "game/Dmgs/IDamagable.h"
#include "game/Managers/LevelManager.h"
#include "game/Shooters/BulletMovementController.h"
#include "game/Shooters/BulletSpawners/DirectSpawner.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/ShooterConfig.h"
#include "game/Shooters/SimpleBulletMovement.h"
#include "game/Shooters/SubShooters/IBulletLateMove.h"
#include "game/Shooters/SubShooters/IBulletMove.h"
#include "game/SpecialBullets/Laser.h"
#include "game/Utils/BulletUtils.h"
#include "game/Utils/IColorSetter.h"
#include "tests/game/Managers/LevelTestKit.h"
#include "tests/game/Shooters/ShooterTestKit.h"

namespace game {
namespace {

using shooter_kit::Near;
using shooter_kit::TestOwner;
using Range = SimpleBulletMovement::TimeRangeType;

// At 0.05 s a frame, 20 ticks make one second. The interval, width and record tests count their
// frames on this.
constexpr float kFrame = 0.05f;

// Counts the hits that reach a fighter.
class HitCounter : public Component, public IDamagable {
    ENGINE_COMPONENT(HitCounter)
public:
    int hits = 0;
    int health() const override { return 100; }
    void health(int) override {}
    void OnReceiveDmgObj(DMG&) override { ++hits; }
};

// One report from a listener. Both probes write this type into the same vector, so the order of
// entries shows which interface was called first.
struct Notice {
    bool late = false;
    float distance = 0.0f;
    Vector3 position;
};

// Two probe classes are needed because both interfaces declare OnBulletMoveTo with the same
// parameters. A single class overriding it would answer for both, and the log could not tell the
// two calls apart.
class BeamMoveProbe : public Component, public IBulletMove {
    ENGINE_COMPONENT(BeamMoveProbe)
public:
    // Has to be set before the first Tick, since the callback writes through it unchecked. The
    // test owns the vector.
    std::vector<Notice>* log = nullptr;
    void OnBulletMoveTo(float Dis, Vector3 Pos) override { log->push_back({false, Dis, Pos}); }
};

class BeamLateMoveProbe : public Component, public IBulletLateMove {
    ENGINE_COMPONENT(BeamLateMoveProbe)
public:
    std::vector<Notice>* log = nullptr;
    void OnBulletMoveTo(float Dis, Vector3 Pos) override { log->push_back({true, Dis, Pos}); }
};

class BeamColorProbe : public Component, public IColorSetter {
    ENGINE_COMPONENT(BeamColorProbe)
public:
    Color last;
    void SetColor(Color color) override { last = color; }
};

// Heading of one beam segment in degrees: 0 is straight up and positive angles turn toward -x. A
// beam started at -90 therefore runs toward +x, as in the bounce test.
float HeadingOf(Vector3 segment) { return BulletUtils::ForwardToUpAngle(segment); }

class LaserTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so `world` already exists when the
    // objects below are created.
    LaserTest()
    {
        Random::InitState(99u);
        level = GameObject::Create("Level")->AddComponent<LevelManager>();
        owner = GameObject::Create("Owner")->AddComponent<TestOwner>();
    }

    // A laser bullet at `at` heading `upAngle`, as a template would make it:
    // the beam, its line, a carrier hurting enemies, the controller.
    Laser* NewLaser(float distance, float step, std::vector<SimpleBulletMovement> records = {}, Vector3 at = {},
                    float upAngle = 0.0f, Shooter::Target target = Shooter::Target::Null)
    {
        // The pattern and config are built afresh for each laser, so the records of one beam
        // cannot reach another beam in the same test.
        auto pattern = std::make_shared<DirectSpawner>();
        auto config = std::make_shared<ShooterConfig>();
        config->name = "laser test";
        config->Spawner = AssetRef<BulletSpawner>(std::shared_ptr<const BulletSpawner>(pattern));
        config->SimpleBulletMovements = std::move(records);
        kept.push_back(pattern);
        kept.push_back(config);
        // Comes after the records are in the config, because the shooter is made from what the
        // config holds at this point.
        std::shared_ptr<Shooter> shooter = config->InitializeShooter();
        shooter->iShooterOwner = owner;

        GameObject* const bullet = GameObject::Create("Laser");
        bullet->transform().SetPosition(at);
        bullet->transform().SetRotation(BulletUtils::GetBulletRot(upAngle));
        Laser* const laser = bullet->AddComponent<Laser>();
        // The line component sits on the same object and is linked by hand here. Points() reads
        // the beam back through this pointer.
        laser->_renderer = bullet->AddComponent<LineRenderer>();
        // Nothing is traced until the world ticks, so a test may still change EndAtTarget,
        // TargetThreshold, the width or the colours on the returned laser before its first Tick.
        laser->Distance = distance;
        laser->DistanceInterval = step;
        DMG* const dmg = bullet->AddComponent<DMG>();
        // The carrier accepts enemies alone, which is why a Player fighter can lie in the beam and
        // still count no hit.
        dmg->TargetTeam = Character::CharacterTeam::Enemy;
        auto* const controller = bullet->AddComponent<BulletMovementController>();
        controller->shooter = std::move(shooter);
        // With the default Null target the beam has nobody to home on or end at. The homing and
        // TargetThreshold tests pass Player instead.
        controller->targetType = target;
        return laser;
    }

    // Refers to the renderer's own list, not a copy. Read it after the Tick that traced the beam
    // and before the laser is destroyed.
    const std::vector<Vector3>& Points(const Laser& laser) { return laser._renderer->Positions(); }

    // A fighter the beam's casts can touch.
    Character* Fighter(Vector3 at, Character::CharacterTeam team, float radius = 0.25f)
    {
        // An enemy is added through the level, an ally is made without it. Both then get the same
        // collider and counter, so the team is what decides whether a hit lands.
        Character* const fighter = team == Character::CharacterTeam::Enemy ? level_kit::AddEnemy(*level, at)
                                                                          : level_kit::MakeCharacter("Ally", at, team);
        // The radius moves the point of contact: with 0.25, a fighter at y = 4.5 is first touched
        // at y = 4.25.
        fighter->gameObject().AddComponent<SphereCollider>()->SetRadius(radius);
        fighter->gameObject().AddComponent<HitCounter>();
        return fighter;
    }
    // Works for characters made by Fighter, since it uses the HitCounter without checking that
    // there is one.
    static int Hits(const Character& fighter) { return fighter.GetComponent<HitCounter>()->hits; }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }

    // Declared first, so it is built before the constructor body needs it and destroyed last,
    // after `kept` has released its configs and patterns.
    World world;
    LevelManager* level = nullptr;
    TestOwner* owner = nullptr;
    // Holding the assets as const void lets patterns and configs share one list, while each
    // shared_ptr still deletes its object as the right type.
    std::vector<std::shared_ptr<const void>> kept;
};

// Gives a record with its time window set and no effect switched on by this function. With the
// default Infinity range the caller need not think about the window; it enables the data block it
// wants to test.
SimpleBulletMovement Record(Range range = Range::Infinity, float start = 0.0f, float end = 0.0f)
{
    SimpleBulletMovement m;
    m.timeRangeType = range;
    m.StartTime = start;
    m.EndTime = end;
    return m;
}

TEST_F(LaserTest, TheStepTotalIsRoundedUpAndEachStepAddsAPoint)
{
    struct Case {
        float distance;
        float step;
        std::size_t points;
        Vector3 last;
    };
    // The step count is Distance / DistanceInterval rounded up, and the beam keeps whole steps, so
    // it can overshoot: 1.0 / 0.4 = 2.5 becomes three steps ending at 1.2. The start is a point
    // too, so a distance of 0 still leaves one.
    const std::vector<Case> cases = {
        {10.0f, 1.0f, 11, {0, 10, 0}},
        {10.5f, 1.0f, 12, {0, 11, 0}},
        {1.0f, 0.4f, 4, {0, 1.2f, 0}},
        {0.0f, 1.0f, 1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Laser* const laser = NewLaser(c.distance, c.step);
        Tick();
        ASSERT_EQ(Points(*laser).size(), c.points);
        EXPECT_TRUE(Near(Points(*laser).front(), {}));
        EXPECT_TRUE(Near(Points(*laser).back(), c.last));
        Destroy(&laser->gameObject());
    }
}

TEST_F(LaserTest, EndAtTargetStopsAtTheFirstEnemyInTheWayAndDamagesIt)
{
    // Step 4 casts from y = 3 to 4 and reaches y = 4.5; the enemy's edge is at 4.25.
    Character* const enemy = Fighter({0, 4.5f, 0}, Character::CharacterTeam::Enemy);
    Laser* const laser = NewLaser(10.0f, 1.0f);
    laser->EndAtTarget = true;
    Tick();
    const std::vector<Vector3>& points = Points(*laser);
    ASSERT_EQ(points.size(), 5u) << "start, three steps, the hit point";
    EXPECT_TRUE(Near(points[3], {0, 3, 0}));
    // The hit point is bounded rather than pinned: it lies beyond step 3 and before the enemy's
    // centre.
    EXPECT_GT(points[4].y, 3.5f);
    EXPECT_LT(points[4].y, 4.5f);
    EXPECT_EQ(Hits(*enemy), 1);

    // Without EndAtTarget the beam runs on through it, and hurts it only once.
    Laser* const through = NewLaser(10.0f, 1.0f);
    // The first laser is still alive and is traced again here. The total of 2 below thus also
    // shows that it did not hurt the enemy a second time.
    Tick();
    EXPECT_EQ(Points(*through).size(), 11u);
    EXPECT_EQ(Hits(*enemy), 2) << "a second carrier has its own table";
}

TEST_F(LaserTest, TheFirstCharacterOfAStepDecidesEvenWhenItIsAnAlly)
{
    // Both lie in step 2's cast (from y = 1 to 2, reaching 2.5), the ally nearer.
    Character* const ally = Fighter({0, 2.3f, 0}, Character::CharacterTeam::Player);
    Character* const enemy = Fighter({0.3f, 2.45f, 0}, Character::CharacterTeam::Enemy);
    Laser* const laser = NewLaser(2.0f, 1.0f);
    // Set so that an enemy examined in step 2 would cut the beam short. Three points are the full
    // length of 2.0 / 1.0 steps plus the start.
    laser->EndAtTarget = true;
    Tick();
    EXPECT_EQ(Points(*laser).size(), 3u) << "an ally does not end the beam";
    EXPECT_EQ(Hits(*ally), 0) << "the carrier refuses the ally's team";
    EXPECT_EQ(Hits(*enemy), 0) << "hits after the first character are not examined";
}

TEST_F(LaserTest, EndAtTargetWithNothingInTheWayEndsNearTheTargetPosition)
{
    level_kit::SetPlayer(*level, {0, 5.2f, 0}); // no collider: the casts pass through
    Laser* const laser = NewLaser(10.0f, 1.0f, {}, {}, 0.0f, Shooter::Target::Player);
    laser->EndAtTarget = true;
    // After step 4 the beam is at y = 4, still 1.2 from the player. After step 5 it is at y = 5,
    // 0.2 away and within 0.5, so the target position is added as the last point and the other
    // five steps are dropped.
    laser->TargetThreshold = 0.5f;
    Tick();
    const std::vector<Vector3>& points = Points(*laser);
    ASSERT_EQ(points.size(), 7u) << "start, five steps, the target position";
    EXPECT_TRUE(Near(points[5], {0, 5, 0}));
    EXPECT_TRUE(Near(points[6], {0, 5.2f, 0}));
}

TEST_F(LaserTest, OneBeamHurtsEachCharacterOnceAsItsCarrierAllows)
{
    Character* const first = Fighter({0, 2, 0}, Character::CharacterTeam::Enemy);
    Character* const second = Fighter({0, 6, 0}, Character::CharacterTeam::Enemy);
    Laser* const laser = NewLaser(8.0f, 1.0f);
    // The beam is traced again in each of these 20 frames and crosses both fighters each time. The
    // single hit comes from the carrier remembering whom it has hurt.
    Tick(20);
    EXPECT_EQ(Hits(*first), 1) << "the carrier's default interval never releases a target";
    EXPECT_EQ(Hits(*second), 1);

    // With an interval the beam hurts again once the carrier has released the target.
    Destroy(&laser->gameObject());
    Laser* const pulsing = NewLaser(8.0f, 1.0f);
    // A second at 0.2 s between hits leaves room for about five more after the first. The bounds
    // below allow for frames not falling exactly on the interval.
    pulsing->GetComponent<DMG>()->DmgInterval = 0.2f;
    Tick(21); // a second and a frame
    EXPECT_GE(Hits(*first), 1 + 3);
    EXPECT_LE(Hits(*first), 1 + 6);
}

TEST_F(LaserTest, RecordsBendTheBeamPerStepWhenTheirWindowHoldsForTheStepTotal)
{
    level_kit::SetPlayer(*level, {20, 0, 0});
    SimpleBulletMovement trace = Record();
    trace.TraceData.Enabled = true;
    // A turn of 2 degrees from 100 means a beam step counts as 0.02 s. The frame time of 0.05 s
    // would have given 5 degrees, so the bend does not depend on the frame rate.
    trace.TraceData.TraceRotSpeed = 100.0f; // 2 degrees a step
    Laser* const traced = NewLaser(3.0f, 1.0f, {trace}, {}, 0.0f, Shooter::Target::Player);
    Tick();
    const std::vector<Vector3>& t = Points(*traced);
    ASSERT_EQ(t.size(), 4u);
    // The first segment keeps the bullet's own heading; turning shows from the second one on. The
    // player stands toward +x, so the angles go negative.
    EXPECT_NEAR(HeadingOf(t[1] - t[0]), 0.0f, 1e-3f);
    EXPECT_NEAR(HeadingOf(t[2] - t[1]), -2.0f, 1e-3f);
    EXPECT_NEAR(HeadingOf(t[3] - t[2]), -4.0f, 1e-3f);

    struct Case {
        float distance;
        bool bends;
    };
    SimpleBulletMovement spin = Record(Range::StartEnd, 3.0f, 8.0f);
    spin.RotSpeedData.Enabled = true;
    spin.RotSpeedData.RotSpeed = 100.0f;
    // The step total is compared with the window 3 to 8, not the index of the step being traced. A
    // total of 5 lies inside and bends the beam from the start, 10 lies outside, and 3 shows that
    // the lower end itself does not count.
    for (const Case& c : std::vector<Case> {{5.0f, true}, {10.0f, false}, {3.0f, false}}) {
        SCOPED_TRACE(c.distance);
        Laser* const laser = NewLaser(c.distance, 1.0f, {spin});
        Tick();
        const std::vector<Vector3>& p = Points(*laser);
        EXPECT_NEAR(HeadingOf(p[2] - p[1]), c.bends ? 2.0f : 0.0f, 1e-3f);
        Destroy(&laser->gameObject());
    }
}

TEST_F(LaserTest, BounceTurnsTheBeamBackIntoTheScreen)
{
    GameObject* const eye = GameObject::Create("Camera");
    eye->tag = kMainCameraTag;
    eye->transform().SetPosition({0, 0, -10});
    eye->AddComponent<Camera>(); // 2.8125 units either side
    SimpleBulletMovement bounce = Record();
    bounce.bounceData.Enabled = true;
    // Starts at x = 1 heading toward +x. The first step reaches 2; the next would reach 3, past
    // the edge at 2.8125, so the heading is mirrored before that step and the beam runs back
    // through 1 to 0.
    Laser* const laser = NewLaser(3.0f, 1.0f, {bounce}, {1, 0, 0}, -90.0f);
    Tick();
    const std::vector<Vector3>& p = Points(*laser);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_TRUE(Near(p[1], {2, 0, 0}));
    EXPECT_TRUE(Near(p[2], {1, 0, 0})) << "the step ahead would have left: the beam came back";
    EXPECT_TRUE(Near(p[3], {0, 0, 0}));
}

TEST_F(LaserTest, MoveNoticesGoAlongTheFirstBeamOnly)
{
    std::vector<Notice> log;
    Laser* const laser = NewLaser(2.5f, 1.0f);
    // The late probe is added first on purpose. If the notices followed component order, it would
    // be reported first and the check on `late` below would fail.
    laser->gameObject().AddComponent<BeamLateMoveProbe>()->log = &log;
    laser->gameObject().AddComponent<BeamMoveProbe>()->log = &log;
    Tick();
    ASSERT_EQ(log.size(), 6u) << "three segments, each to both listeners";
    for (int segment = 0; segment < 3; ++segment) {
        SCOPED_TRACE(segment);
        EXPECT_FALSE(log[2 * segment].late) << "move listeners first";
        EXPECT_TRUE(log[2 * segment + 1].late);
        // The distance in a notice is the length of that segment, not the total so far: the third
        // segment also reports 1.0.
        EXPECT_NEAR(log[2 * segment].distance, 1.0f, 1e-5f);
        EXPECT_TRUE(Near(log[2 * segment].position, {0, static_cast<float>(segment + 1), 0}));
    }
    log.clear();
    Tick(3);
    EXPECT_TRUE(log.empty()) << "later beams are traced but not reported";
    EXPECT_EQ(Points(*laser).size(), 4u);
}

TEST_F(LaserTest, TheDistanceConditionSetsTheLengthAndNeverEndsALaser)
{
    Laser* const laser = NewLaser(1.0f, 1.5f);
    laser->gameObject().AddComponent<SelfDestroyBullets>();
    // The boundary replaces the Distance of 1.0 given above. Three steps of 1.5 then report 4.5
    // units, which is past 4.0.
    laser->gameObject().AddComponent<SelfExpBulletByDistance>()->boundaryDistance = 4.0f;
    const Ref<GameObject> alive(&laser->gameObject());
    Tick(3);
    ASSERT_NE(alive.Get(), nullptr) << "4.5 units reported, more than the boundary, yet it lives";
    EXPECT_FLOAT_EQ(laser->Distance, 4.0f);
    EXPECT_EQ(Points(*laser).size(), 4u) << "4 / 1.5 rounds up to three steps";
}

TEST_F(LaserTest, WidthAndColourRunOverTheIntervalThenStay)
{
    Laser* const laser = NewLaser(2.0f, 1.0f);
    BeamColorProbe* const colour = laser->gameObject().AddComponent<BeamColorProbe>();
    laser->Interval = 2.0f;
    laser->SizeMultiplier = 3.0f;
    laser->ScaleCurve = Curve::Linear(0, 0, 1, 1);
    laser->StartColor = Color(0, 0, 0, 1);
    laser->EndColor = Color(1, 0.5f, 0, 0);
    // Twenty frames of 0.05 s are half of the 2 s Interval, so the width is 3.0 x 0.5 and each
    // colour channel, alpha included, is halfway between its two ends.
    for (int i = 0; i < 20; ++i) world.Tick(0.05f);
    EXPECT_NEAR(laser->_renderer->WidthMultiplier(), 1.5f, 1e-4f);
    EXPECT_NEAR(colour->last.r, 0.5f, 1e-4f);
    EXPECT_NEAR(colour->last.g, 0.25f, 1e-4f);
    EXPECT_NEAR(colour->last.a, 0.5f, 1e-4f);
    // Brings the total to 3 s, one second past the Interval, to show that the width and colour
    // hold their end values instead of running on or starting over.
    for (int i = 0; i < 40; ++i) world.Tick(0.05f);
    EXPECT_NEAR(laser->_renderer->WidthMultiplier(), 3.0f, 1e-4f);
    EXPECT_NEAR(colour->last.r, 1.0f, 1e-4f);
    EXPECT_NEAR(colour->last.a, 0.0f, 1e-4f);
}

TEST_F(LaserTest, ARecordThatSizesTheBeamDecidesItsWidthAndNoRecordMovesTheLaser)
{
    // The beam has a step total of 2, outside this window of 0 to 1, yet the record still sizes
    // it. Width follows the time lived, unlike the bending above, which compares the window with
    // the step total.
    SimpleBulletMovement sized = Record(Range::StartEnd, 0.0f, 1.0f);
    sized.scaleData.Enabled = true;
    sized.scaleData.ScaleMultiplier = 2.0f;
    sized.scaleData.ScaleCurve = Curve::Linear(0, 1, 1, 3);
    sized.SpeedData.Enabled = true;
    sized.SpeedData.Speed = 10.0f;
    sized.SpeedData.curve = Curve::Constant(0, 1, 1);
    Laser* const laser = NewLaser(2.0f, 1.0f, {sized}, {1, 1, 0});
    // Large enough to show at once if the laser's own width were used or multiplied in. The record
    // gives the curve at 0.5, which is 2, times its multiplier 2.
    laser->SizeMultiplier = 100.0f;
    Tick(11); // half a second after its first frame: progress 0.5
    EXPECT_NEAR(laser->_renderer->WidthMultiplier(), 2.0f * 2.0f, 1e-3f);
    EXPECT_TRUE(Near(laser->transform().Position(), {1, 1, 0})) << "a laser does not fly";
}

TEST(LaserFiles, ABeamStepOfZeroOrLessIsRefusedAtLoad)
{
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's files.
    const fs::path root = fs::temp_directory_path() / ("laser-files-" + std::to_string(::getpid()));
    fs::create_directories(root / "templates");
    for (const char* step : {"0", "-1"}) {
        SCOPED_TRACE(step);
        {
            // The inner block closes the stream, so the text is on disk before the database reads
            // it.
            std::ofstream file(root / "templates" / "beam.json", std::ios::trunc);
            file << R"({ "name": "Beam", "components": [ { "type": "Laser", "Distance": 5, "DistanceInterval": )" << step
                 << " } ] }";
        }
        // A new database for each value, so the first error belongs to this value and not to the
        // one before.
        AssetDatabase database(root);
        EXPECT_EQ(database.LoadTemplate("templates/beam.json"), nullptr);
        ASSERT_FALSE(database.Errors().empty());
        const std::string message = database.Errors().front().what();
        EXPECT_NE(message.find("templates/beam.json"), std::string::npos) << message;
        EXPECT_NE(message.find("DistanceInterval"), std::string::npos) << message;
        EXPECT_NE(message.find("must be > 0"), std::string::npos) << message;
    }
    fs::remove_all(root);
}

} // namespace
} // namespace game
