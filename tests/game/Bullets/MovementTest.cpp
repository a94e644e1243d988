// Configured bullet movement: the movement records and their windows, the
// move notices, target kinds and movement points, driven frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateRef.h"
#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/math/Curve.h"
#include "engine/math/Perlin.h"
#include "engine/math/Random.h"
#include "game/Characters/Character.h"
#include "game/Managers/LevelManager.h"
#include "game/Shooters/BulletGroupDatas.h"
#include "game/Shooters/BulletMovementController.h"
#include "game/Shooters/BulletSpawners/DirectSpawner.h"
#include "game/Shooters/IShooterOwner.h"
#include "game/Shooters/MovementPoint.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/ShooterConfig.h"
#include "game/Shooters/SimpleShooter.h"
#include "game/Shooters/SimpleBulletMovement.h"
#include "game/Shooters/SubShooters/IBulletLateMove.h"
#include "game/Shooters/SubShooters/IBulletMove.h"
#include "game/Utils/BulletUtils.h"
#include "game/Utils/IColorSetter.h"
#include "tests/game/Managers/LevelTestKit.h"
#include "tests/game/Shooters/ShooterTestKit.h"

namespace game {
namespace {

using Range = SimpleBulletMovement::TimeRangeType;
using Target = Shooter::Target;

// The fixture seeds the global generator with this value. The "random enemy" target case expects
// the enemy that the fourth draw of this seed picks, so a new seed may need a new expectation
// there.
constexpr uint32_t kSeed = 424242u;
// A step of half a second is exact in binary, so bullet times land exactly on 0, 0.5, 1 and so on.
// The checks of excluded window bounds and of points due at 0.5 or 1 depend on that.
constexpr float kHalf = 0.5f;
// Away from the origin on both axes, so a bullet that follows or circles the owner cannot be
// mistaken for one that stayed where it spawned.
constexpr Vector3 kOwnerAt {1.0f, 2.0f, 0.0f};

// One recorded OnBulletMoveTo call: the label of the probe that heard it, then the distance and
// position it was given.
struct Notice {
    std::string who;
    float distance = 0.0f;
    Vector3 position;
};

class MoveProbe : public Component, public IBulletMove {
    ENGINE_COMPONENT(MoveProbe)
public:
    std::string label;
    // Borrowed, not owned. It must be set before the next frame runs, since the callback writes
    // through it unchecked, and the vector must outlive the frames in which the probe is still
    // attached.
    std::vector<Notice>* log = nullptr;
    void OnBulletMoveTo(float Dis, Vector3 Pos) override { log->push_back({label, Dis, Pos}); }
};

// Records like MoveProbe but through the late interface. Both kinds can write into one log, which
// makes the order between the two groups visible.
class LateMoveProbe : public Component, public IBulletLateMove {
    ENGINE_COMPONENT(LateMoveProbe)
public:
    std::string label;
    std::vector<Notice>* log = nullptr;
    void OnBulletMoveTo(float Dis, Vector3 Pos) override { log->push_back({label, Dis, Pos}); }
};

class ColorProbe : public Component, public IColorSetter {
    ENGINE_COMPONENT(ColorProbe)
public:
    // One entry per SetColor call, so its size tells in how many frames the colour step ran and
    // its order tells when.
    std::vector<Color> received;
    void SetColor(Color color) override { received.push_back(color); }
};

using shooter_kit::TestOwner;

using shooter_kit::Near;

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 1e-4f)
{
    // The tolerance applies per channel and is inclusive. A NaN channel fails its comparison, so
    // it ends in the failure branch rather than passing unnoticed.
    if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a << "), expected ("
        << expected.r << ", " << expected.g << ", " << expected.b << ", " << expected.a << ")";
    return ::testing::AssertionFailure() << out.str();
}

// Headings in these tests are angles of the up axis: 0 points up, 90 along -x, -90 along +x, and
// 180 down.
float UpAngle(const Transform& t) { return BulletUtils::ForwardToUpAngle(t.Up()); }

// Sets just the kind and the bounds. The features keep their defaults, so a test switches on the
// ones it is about.
SimpleBulletMovement Window(Range range, float start, float end)
{
    SimpleBulletMovement m;
    m.timeRangeType = range;
    m.StartTime = start;
    m.EndTime = end;
    return m;
}
// Its bounds 0..0 form an empty window, so features that read progress see 1 from the first frame
// on. A test that needs real progress must pass its own window.
SimpleBulletMovement Always() { return Window(Range::Infinity, 0.0f, 0.0f); }
// Takes the record by value and returns the changed copy, so a window can be built first and speed
// laid over it, as in Speed(2.0f, Window(...)).
SimpleBulletMovement Speed(float speed, SimpleBulletMovement m = Always())
{
    m.SpeedData.Enabled = true;
    m.SpeedData.Speed = speed;
    return m;
}

// The ways arrive as an int because several can be combined with a bitwise or, as in kRetarget |
// kLookAtTarget; the cast turns the combination back into the enum.
MovementPoint Point(float time, int ways, Target target = Target::Null)
{
    MovementPoint p;
    p.time = time;
    p.movementPointWays = static_cast<MovementPointEnums>(ways);
    p.target = target;
    return p;
}
constexpr int kRetarget = static_cast<int>(MovementPointEnums::Target);
constexpr int kLookAtTarget = static_cast<int>(MovementPointEnums::LookAtTarget);
constexpr int kLookAlongPlayer = static_cast<int>(MovementPointEnums::LookAtPlayer2Target);

// Modifiers for the processor chains. On a base speed of 5, AddTwo gives 7 and Triple gives 15,
// far enough apart to tell which chain was in force.
float AddTwo(float speed) { return speed + 2.0f; }
float Triple(float speed) { return speed * 3.0f; }
int AddOne(int count) { return count + 1; }

// Builds a fresh level and owner for each test. Tests make bullets with Fly or NewBullet, advance
// them with Tick, and then read transforms, probes or controller fields.
class MovementTest : public ::testing::Test {
protected:
    MovementTest()
    {
        // Seeding comes before any object is created, so whatever draws during set-up or flight
        // starts from the same state in each test.
        Random::InitState(kSeed);
        level = GameObject::Create("Level")->AddComponent<LevelManager>();
        GameObject* const holder = GameObject::Create("Owner");
        holder->transform().SetPosition(kOwnerAt);
        owner = holder->AddComponent<TestOwner>();
    }

    // Gives a configuration with a direct spawner of its own. The shoot count matters to circling,
    // which divides the ring by it; the other tests leave it at 1.
    std::shared_ptr<ShooterConfig> NewConfig(std::vector<SimpleBulletMovement> records = {},
                                             std::vector<MovementPoint> movementPoints = {}, int shootCount = 1)
    {
        auto pattern = std::make_shared<DirectSpawner>();
        pattern->ShootCount = shootCount;
        auto config = std::make_shared<ShooterConfig>();
        config->name = "movement test";
        config->Spawner = AssetRef<BulletSpawner>(std::shared_ptr<const BulletSpawner>(pattern));
        config->SimpleBulletMovements = std::move(records);
        config->MovementPoints = std::move(movementPoints);
        // The fixture holds on to both objects until the test ends, even when the caller drops its
        // own pointer right away, as Fly does.
        kept.push_back(pattern);
        kept.push_back(config);
        return config;
    }

    // Makes a runtime shooter from the configuration and gives it the fixture's owner. A test that
    // needs another owner replaces iShooterOwner before the first frame.
    std::shared_ptr<Shooter> NewShooter(const std::shared_ptr<ShooterConfig>& config)
    {
        std::shared_ptr<Shooter> shooter = config->InitializeShooter();
        shooter->iShooterOwner = owner;
        return shooter;
    }

    // A bare bullet carrying only a controller, as the assembly leaves it.
    BulletMovementController* NewBullet(std::shared_ptr<Shooter> shooter, Vector3 at = {}, float upAngle = 0.0f,
                                        Target target = Target::Null, GameObject* object = nullptr)
    {
        // An object passed in is reused, so listeners added to it earlier stand before the
        // controller in component order. Its position and rotation are still overwritten by the
        // arguments below.
        GameObject* const bullet = object != nullptr ? object : GameObject::Create("Bullet");
        bullet->transform().SetPosition(at);
        bullet->transform().SetRotation(BulletUtils::GetBulletRot(upAngle));
        auto* const controller = bullet->AddComponent<BulletMovementController>();
        // Shooter and target kind have to be in place before the first Tick, because that frame
        // resolves the target and reports an error when there is no shooter.
        controller->shooter = std::move(shooter);
        controller->targetType = target;
        return controller;
    }

    // Gives each bullet a configuration and shooter of its own, so bullets made here share no
    // processor chain. A test that wants to change the chain builds the shooter itself and calls
    // NewBullet.
    BulletMovementController* Fly(std::vector<SimpleBulletMovement> records, Vector3 at = {}, float upAngle = 0.0f,
                                  Target target = Target::Null, std::vector<MovementPoint> movementPoints = {})
    {
        return NewBullet(NewShooter(NewConfig(std::move(records), std::move(movementPoints))), at, upAngle, target);
    }

    // Advances the whole world, so bullets left over from earlier steps of a test move too.
    // Objects passed to Destroy beforehand can still take part in the next frame and are gone
    // after it.
    void Tick(float dt, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) world.Tick(dt);
    }

    Character* SetPlayer(Vector3 position) { return level_kit::SetPlayer(*level, position); }
    Character* AddEnemy(Vector3 position, std::string name = "Enemy")
    {
        return level_kit::AddEnemy(*level, position, std::move(name));
    }

    // Declared first, so it exists before the constructor body creates objects, and it is
    // destroyed after the other members.
    World world;
    LevelManager* level = nullptr;
    TestOwner* owner = nullptr;
    // Pointers to void let patterns and configurations share one list; each shared pointer still
    // deletes its object by its real type.
    std::vector<std::shared_ptr<const void>> kept;
};

// ---- the features of one record ----

TEST_F(MovementTest, EachFeatureOverFixedFrames)
{
    struct Case {
        const char* name;
        // Receives a record that is open all the time with nothing switched on, and may replace it
        // whole or change single features.
        std::function<void(SimpleBulletMovement&)> set;
        float upAngle;
        int frames;
        Vector3 position;
        float upAngleAfter;
        Vector3 scale;
    };
    // The size the assembly gave the bullet; only the scale feature replaces it.
    const Vector3 one {3, 1, 1};
    // Expected values are the rate times 0.5 seconds times the frames: 5 units per second over 3
    // frames gives 7.5, and 90 degrees per second over 3 frames gives 135.
    const std::vector<Case> cases = {
        {"speed along up", [](SimpleBulletMovement& m) { m = Speed(5.0f); }, 0.0f, 3, {0, 7.5f, 0}, 0.0f, one},
        {"speed along -x", [](SimpleBulletMovement& m) { m = Speed(4.0f); }, 90.0f, 2, {-4, 0, 0}, 90.0f, one},
        {"spin", [](SimpleBulletMovement& m) { m.RotSpeedData = {{true}, 90.0f}; }, 0.0f, 3, {}, 135.0f, one},
        {"spin backwards", [](SimpleBulletMovement& m) { m.RotSpeedData = {{true}, -60.0f}; }, 0.0f, 2, {}, -60.0f,
         one},
        // Vertical speed -5 then -10, each for half a second.
        {"gravity", [](SimpleBulletMovement& m) { m.gravityData = {{true}, 10.0f}; }, 0.0f, 2, {0, -7.5f, 0}, 0.0f,
         one},
        {"scale", [](SimpleBulletMovement& m) { m.scaleData = {{true}, 2.0f, Curve::Constant(0, 1, 1)}; }, 0.0f, 1,
         {}, 0.0f, {2, 2, 2}},
        // Owner following comes after the movement step, so the owner's place wins.
        {"follow owner over speed",
         [](SimpleBulletMovement& m) {
             // The assignment replaces the whole record, so it must stand before the owner flag is
             // set; the other way round the flag would be lost.
             m = Speed(5.0f);
             m.followOwnerData.Enabled = true;
         },
         0.0f, 2, kOwnerAt, 0.0f, one},
        {"a feature left off does nothing", [](SimpleBulletMovement& m) { m.RotSpeedData.RotSpeed = 90.0f; }, 0.0f, 2,
         {}, 0.0f, one},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimpleBulletMovement record = Always();
        c.set(record);
        BulletMovementController* const bullet = Fly({record}, {}, c.upAngle);
        // Set after the bullet is made and before its first frame. The uneven size differs from
        // the (2, 2, 2) that the scale feature writes, so both outcomes can be told apart.
        bullet->transform().SetLocalScale(one);
        Tick(kHalf, c.frames);
        EXPECT_TRUE(Near(bullet->transform().Position(), c.position));
        EXPECT_NEAR(UpAngle(bullet->transform()), c.upAngleAfter, 1e-3f);
        EXPECT_TRUE(Near(bullet->transform().LocalScale(), c.scale));
        Destroy(&bullet->gameObject());
    }
}

// Through the real assembly: the pattern's target kind is resolved on the
// first frame, and a scale record replaces whatever size the chains gave.
TEST_F(MovementTest, AnAssembledBulletTakesItsTargetAndItsScaleFromTheRecords)
{
    // Nothing is added to the prototype here, so the movement controller found on the bullet
    // further down comes from CreateBullet.
    GameObject* const shot = GameObject::CreatePrototype("Shot");
    SimpleBulletMovement record = Speed(2.0f);
    record.scaleData = {{true}, 2.0f, Curve::Constant(0, 1, 1)};
    const std::shared_ptr<ShooterConfig> config = NewConfig({record});
    config->Bullet = TemplateRef("", shot);
    // The base size. The modifier added below doubles it, giving the 3 checked before any frame
    // has run.
    config->BulletSize = 1.5f;
    // Replaces the spawner NewConfig supplied, since the target kind of an assembled bullet is
    // read from the pattern. The exchange is made before the shooter is initialized.
    auto pattern = std::make_shared<DirectSpawner>();
    pattern->SpawnTarget = Target::Self;
    config->Spawner = AssetRef<BulletSpawner>(std::shared_ptr<const BulletSpawner>(pattern));
    kept.push_back(pattern);
    const std::shared_ptr<Shooter> shooter = NewShooter(config);
    shooter->BulletSizeProcessor->AddProcessor(
        Processer<Vector3>::Modifier(std::function<Vector3(Vector3)>([](Vector3 s) { return s * 2.0f; })));
    GameObject* const bullet = shooter->CreateBullet();
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(Near(bullet->transform().LocalScale(), {3, 3, 3})) << "the size chain's work, before any frame";
    Tick(kHalf);
    auto* const mover = bullet->GetComponent<BulletMovementController>();
    // A fatal check, because the next line reads through the target.
    ASSERT_NE(mover->targetTrans.Get(), nullptr);
    EXPECT_EQ(mover->targetTrans->gameObject().name, "Owner");
    EXPECT_TRUE(Near(mover->TargetPosition, kOwnerAt));
    // 2 times the constant curve value 1. Had the record multiplied the assembled size of 3
    // instead of replacing it, this would be 6.
    EXPECT_TRUE(Near(bullet->transform().LocalScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(bullet->transform().Position(), {0, 1, 0}));
    // The bullet is destroyed and given a frame to go before the prototype it was made from is
    // released.
    Destroy(bullet);
    Tick(kHalf);
    GameObject::DestroyPrototype(shot);
}

TEST_F(MovementTest, SpeedIsFoldedThroughTheShootersChainEveryFrame)
{
    const std::shared_ptr<Shooter> shooter = NewShooter(NewConfig({Speed(5.0f)}));
    BulletMovementController* const bullet = NewBullet(shooter);
    // Kept in a variable because the same modifier is handed to RemoveProcessor later.
    const Processer<float>::Modifier addTwo = Processer<float>::Modifier::FromFunction(&AddTwo);
    shooter->BulletSpeedProcessor->AddProcessor(addTwo);
    Tick(kHalf, 2);
    // (5 + 2) x 0.5 is 3.5 a frame, so two frames make 7.
    EXPECT_TRUE(Near(bullet->transform().Position(), {0, 7.0f, 0})) << "5 + 2 units per second";

    shooter->BulletSpeedProcessor->RemoveProcessor(addTwo);
    shooter->BulletSpeedProcessor->AddProcessor(Processer<float>::Modifier::FromFunction(&Triple));
    // One frame at 5 x 3 = 15 units per second adds 7.5. If AddTwo were still in the chain the
    // step would be larger, so this also proves the removal.
    Tick(kHalf);
    EXPECT_TRUE(Near(bullet->transform().Position(), {0, 7.0f + 7.5f, 0})) << "the new chain from the next frame";
}

// Bullet times 0, 0.5, ... 3.5: which frames each window lets the record move in.
TEST_F(MovementTest, WindowsOpenByKind)
{
    struct Case {
        const char* name;
        SimpleBulletMovement window;
        // One flag per frame; frame i runs at bullet time i x 0.5, the time before that frame's
        // own step is added.
        std::vector<bool> moves;
    };
    // For the window 1..3 the times 1.5, 2 and 2.5 lie strictly inside, which are frames 3, 4 and
    // 5. Times 1 and 3 fall on the bounds and stay closed.
    const std::vector<Case> cases = {
        {"infinity", Window(Range::Infinity, 5, 1), {true, true, true, true, true, true, true, true}},
        {"start-end 1..3, both bounds excluded", Window(Range::StartEnd, 1, 3),
         {false, false, false, true, true, true, false, false}},
        {"start 0 skips bullet time 0", Window(Range::Start, 0, 0), {false, true, true, true, true, true, true, true}},
        {"start 1", Window(Range::Start, 1, 0), {false, false, false, true, true, true, true, true}},
        // An empty window shows the record's end state once its start has passed.
        {"start-end with an empty window", Window(Range::StartEnd, 2, 1),
         {false, false, false, false, false, true, true, true}},
        {"start-end ending where it starts", Window(Range::StartEnd, 1, 1),
         {false, false, false, true, true, true, true, true}},
        {"unknown kind", Window(static_cast<Range>(7), 0, 9), std::vector<bool>(8, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimpleBulletMovement record = Speed(2.0f, c.window);
        // Start-end windows scale speed by this curve. With a constant 1 an open frame shows
        // movement at any progress, so a standing bullet can only mean a closed window.
        record.SpeedData.curve = Curve::Constant(0, 1, 1);
        BulletMovementController* const bullet = Fly({record});
        std::vector<bool> moved;
        for (std::size_t frame = 0; frame < c.moves.size(); ++frame) {
            const float before = bullet->transform().Position().y;
            Tick(kHalf);
            // The bullet heads straight up, so an open frame raises y strictly and a closed one
            // leaves it alone.
            moved.push_back(bullet->transform().Position().y > before);
        }
        EXPECT_EQ(moved, c.moves);
        Destroy(&bullet->gameObject());
    }
}

TEST_F(MovementTest, StartEndSpeedFollowsItsCurveOverTheWindow)
{
    // Factor 1 at the window's start down to 0 at its end: 0.75, 0.5, 0.25 at
    // bullet times 1.5, 2, 2.5, on 5 + 2 units per second from the chain.
    SimpleBulletMovement record = Speed(5.0f, Window(Range::StartEnd, 1, 3));
    // At bullet time 1.5 the progress is 0.5 / 2 = 0.25 and the factor 0.75, so the step is 7 x
    // 0.75 x 0.5 = 2.625.
    record.SpeedData.curve = Curve::Linear(0, 1, 1, 0);
    const std::shared_ptr<Shooter> shooter = NewShooter(NewConfig({record}));
    shooter->BulletSpeedProcessor->AddProcessor(Processer<float>::Modifier::FromFunction(&AddTwo));
    BulletMovementController* const bullet = NewBullet(shooter);
    std::vector<float> steps;
    for (int frame = 0; frame < 8; ++frame) {
        const float before = bullet->transform().Position().y;
        Tick(kHalf);
        // Stores the step rather than the position, so an error in one frame does not carry over
        // into the checks of later frames.
        steps.push_back(bullet->transform().Position().y - before);
    }
    const std::vector<float> expected = {0, 0, 0, 2.625f, 1.75f, 0.875f, 0, 0};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(steps[i], expected[i], 1e-4f) << "frame " << i;

    // The curve is for windows with an end only: a Start record whose curve is 0 moves at full speed.
    SimpleBulletMovement open = Speed(5.0f, Window(Range::Start, 0, 2));
    // If this curve were applied the bullet would not move at all. Time 0 is still closed, so
    // three frames give two steps of 2.5.
    open.SpeedData.curve = Curve::Constant(0, 1, 0);
    BulletMovementController* const other = Fly({open});
    Tick(kHalf, 3);
    EXPECT_TRUE(Near(other->transform().Position(), {0, 5.0f, 0}));
}

TEST_F(MovementTest, ColourBlendsOverTheClampedProgress)
{
    // The channels cover different ranges, so a swapped channel shows up. Blue ends at 3, so
    // clamping colours to 1 would show up as well.
    const Color from(0, 0.2f, 1, 0);
    const Color to(1, 0.6f, 3, 1); // high dynamic range
    // Adds the colour feature to a copy of any record, so it can be combined with a window or with
    // speed.
    const auto colourRecord = [&](SimpleBulletMovement m) {
        m.colorData = {{true}, from, to};
        return m;
    };
    GameObject* const object = GameObject::Create("Bullet");
    ColorProbe* const probe = object->AddComponent<ColorProbe>();
    NewBullet(NewShooter(NewConfig({colourRecord(Window(Range::StartEnd, 1, 3))})), {}, 0, Target::Null, object);
    // The window 1..3 is open at 1.5, 2 and 2.5, so three colours arrive, at progress 0.25, 0.5
    // and 0.75.
    Tick(kHalf, 6); // bullet times 0 .. 2.5
    ASSERT_EQ(probe->received.size(), 3u);
    EXPECT_TRUE(Near(probe->received[0], Color::LerpUnclamped(from, to, 0.25f)));
    EXPECT_TRUE(Near(probe->received[1], Color::LerpUnclamped(from, to, 0.5f))) << "halfway at bullet time 2";
    EXPECT_TRUE(Near(probe->received[2], Color::LerpUnclamped(from, to, 0.75f)));

    // An unbounded window past its end shows the end colour, not beyond it.
    GameObject* const late = GameObject::Create("Bullet");
    ColorProbe* const lateProbe = late->AddComponent<ColorProbe>();
    // The fifth frame runs at bullet time 2, where unclamped progress would be 2 and blue would
    // reach 1 + 2 x 2 = 5 instead of 3.
    NewBullet(NewShooter(NewConfig({colourRecord(Window(Range::Infinity, 0, 1))})), {}, 0, Target::Null, late);
    Tick(kHalf, 5);
    ASSERT_EQ(lateProbe->received.size(), 5u);
    EXPECT_TRUE(Near(lateProbe->received[1], Color::LerpUnclamped(from, to, 0.5f)));
    EXPECT_TRUE(Near(lateProbe->received[4], to));

    // Without a colour setter the record still runs its other steps.
    BulletMovementController* const plain = Fly({colourRecord(Speed(2.0f))});
    Tick(kHalf);
    EXPECT_TRUE(Near(plain->transform().Position(), {0, 1, 0}));
}

TEST_F(MovementTest, AnEmptyWindowRunsWithProgressOne)
{
    const Color from = Color::Red();
    const Color to = Color::Blue();
    struct Case {
        const char* name;
        SimpleBulletMovement window;
        std::vector<std::size_t> coloursAfterFrame; // colours received after each of 4 frames
    };
    // Dividing by these lengths would go wrong: 0 / 0 in the first case, and in the second (1.5 -
    // 1) / (0.5 - 1) = -1. Progress is taken as 1 instead, so both show the end state.
    const std::vector<Case> cases = {
        {"infinity 0..0", Window(Range::Infinity, 0, 0), {1, 2, 3, 4}},
        {"start 1, end 0.5", Window(Range::Start, 1, 0.5f), {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimpleBulletMovement record = c.window;
        record.colorData = {{true}, from, to};
        // The curve differs at its two ends: progress 0 would give a size of 2 x 1 = 2, progress 1
        // gives 2 x 3 = 6.
        record.scaleData = {{true}, 2.0f, Curve::Linear(0, 1, 1, 3)};
        GameObject* const object = GameObject::Create("Bullet");
        ColorProbe* const probe = object->AddComponent<ColorProbe>();
        NewBullet(NewShooter(NewConfig({record})), {}, 0, Target::Null, object);
        for (std::size_t frame = 0; frame < c.coloursAfterFrame.size(); ++frame) {
            Tick(kHalf);
            // Fatal on a mismatch, since back() below needs at least one received colour.
            ASSERT_EQ(probe->received.size(), c.coloursAfterFrame[frame]) << "frame " << frame;
        }
        EXPECT_TRUE(Near(probe->received.back(), to));
        EXPECT_TRUE(Near(object->transform().LocalScale(), {6, 6, 6})) << "2 x the curve's end value";
        // Looks through all received colours, not just the last, so a NaN from dividing by an
        // empty window in an early frame is caught too.
        for (const Color& colour : probe->received) {
            EXPECT_TRUE(std::isfinite(colour.r) && std::isfinite(colour.a));
        }
        Destroy(object);
    }
}

TEST_F(MovementTest, TraceTurnsFasterTheNearerTheTarget)
{
    SimpleBulletMovement record = Always();
    // The 5 is the turning strength used in the fraction: frame time x 5 / distance to the target.
    // Nothing moves the bullet, so the distance stays the same over both frames.
    record.TraceData = {{true}, 0.0f, 5.0f};
    struct Case {
        const char* name;
        Vector3 ownerAt;
        std::vector<float> upAngles;
    };
    // Far away, the first frame turns 0.25 x 90 = 22.5 degrees and the second 0.25 x 67.5 =
    // 16.875, together 39.375. At distance 2.5 the fraction is 0.5 x 5 / 2.5 = 1, which completes
    // the turn at once.
    const std::vector<Case> cases = {
        // Fraction 0.5 x 5 / 10 = 0.25 of the remaining 90, then of the remaining 67.5 degrees.
        {"far", {10, 0, 0}, {-22.5f, -39.375f}},
        // The fraction is capped at 1: straight at it.
        {"near", {2.5f, 0, 0}, {-90.0f, -90.0f}},
        // Sitting on the target: no direction to turn to, the heading stays.
        {"on it", {0, 0, 0}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target kind Self resolves to the owner, so moving the owner places the target. It
        // has to happen before the first frame of the bullet.
        owner->transform().SetPosition(c.ownerAt);
        BulletMovementController* const bullet = Fly({record}, {}, 0.0f, Target::Self);
        for (const float expected : c.upAngles) {
            Tick(kHalf);
            EXPECT_NEAR(UpAngle(bullet->transform()), expected, 1e-3f);
        }
        Destroy(&bullet->gameObject());
    }
}

TEST_F(MovementTest, NoiseWobblesOnTheGameClockFromTheStartPosition)
{
    SimpleBulletMovement record = Always();
    // In the formula below, 2 is the strength, 1.3 the rate of the x noise and 0.7 the rate of the
    // y noise. Different rates expose swapped axes.
    record.noiseData = {{true}, 2.0f, 1.3f, 0.7f};
    // With x at -2.25 the sum with a seed between 0 and 1 stays below zero, so fmod gives no
    // positive result and the absolute value matters.
    const Vector3 start {-2.25f, 1.75f, 0.5f};
    BulletMovementController* const bullet = Fly({record}, start);
    Tick(kHalf);
    // Read after the tick, because the seeds are drawn during the first frame.
    const Vector3 seed = bullet->RandomSeed1;
    const float clock = Time::TimeSinceStart();
    // Rebuilds the noise sample independently. The running clock is the first coordinate; the
    // start position plus a seed, cut to its fraction, is the second.
    const float u = PerlinNoise(clock * 1.3f, std::fabs(std::fmod(start.x + seed.x, 1.0f)));
    const float w = PerlinNoise(clock * 0.7f + seed.z, std::fabs(std::fmod(start.y + seed.y, 1.0f)));
    // Noise is shifted by 0.5 so that it swings to both sides, then scaled by strength and frame
    // time like a speed. The z of the start position is kept.
    const Vector3 expected = start + Vector3((u - 0.5f) * 2.0f * kHalf, (w - 0.5f) * 2.0f * kHalf, 0.0f);
    EXPECT_TRUE(Near(bullet->transform().Position(), expected, 1e-5f));
    // Rules out a match that comes merely from noise having no effect.
    EXPECT_NE(bullet->transform().Position(), start);
}

TEST_F(MovementTest, CirclingSpacesTheRingByIndexAndCount)
{
    struct Case {
        int shootCount;
        bool addOneToCount;
        int index;
        float offsetDegrees;
    };
    // The spacing is 360 divided by the count in whole degrees: 360 / 7 gives 51, so index 2
    // stands at 102 and not at 102.86. A count of 0 gives no offset, and 3 raised to 4 by the
    // chain gives 90.
    const std::vector<Case> cases = {
        {4, false, 0, 0}, {4, false, 1, 90}, {4, false, 2, 180}, {4, false, 3, 270},
        {7, false, 1, 51}, {7, false, 2, 102}, {0, false, 3, 0}, {3, true, 1, 90},
    };
    SimpleBulletMovement record = Speed(5.0f);
    // Radius 2 with no turning, so the angle comes from the index alone.
    record.surroundData = {{true}, 2.0f, 0.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.shootCount << " bullets, index " << c.index);
        const std::shared_ptr<Shooter> shooter = NewShooter(NewConfig({record}, {}, c.shootCount));
        if (c.addOneToCount) {
            shooter->BulletCountPropertyProcessor->AddProcessor(Processer<int>::Modifier::FromFunction(&AddOne));
        }
        // The start at (9, 9) and the record's own speed must both leave no trace, since circling
        // writes a position computed from the owner.
        BulletMovementController* const bullet = NewBullet(shooter, {9, 9, 0});
        // The index is set before the first frame because it fixes the bullet's place on the ring.
        bullet->SetIndex(c.index);
        Tick(kHalf);
        const float radians = c.offsetDegrees * Mathf::Deg2Rad;
        const Vector3 ring(std::cos(radians), std::sin(radians), 0);
        EXPECT_TRUE(Near(bullet->transform().Position(), kOwnerAt + ring * 2.0f));
        Destroy(&bullet->gameObject());
    }

    // The angle runs on the game clock.
    record.surroundData.SurroundSpeed = 30.0f;
    // No index is set and the count is 1, so the offset is 0 and the angle checked below is the
    // clock part alone.
    BulletMovementController* const turning = Fly({record});
    Tick(kHalf, 3);
    // The world has already run a frame for each case above, so the game clock is ahead of this
    // bullet's own age; using the age would give another angle.
    const float radians = Time::TimeSinceStart() * 30.0f * Mathf::Deg2Rad;
    const Vector3 ring(std::cos(radians), std::sin(radians), 0);
    EXPECT_TRUE(Near(turning->transform().Position(), kOwnerAt + ring * 2.0f));
}

TEST_F(MovementTest, GravityBuildsOneVerticalSpeedPerBullet)
{
    SimpleBulletMovement falling = Always();
    falling.gravityData = {{true}, 10.0f};
    BulletMovementController* const bullet = Fly({falling});
    Tick(0.02f, 50);
    // 50 frames of 0.02 seconds make one second, so the speed reaches -10.
    EXPECT_NEAR(bullet->GravitySpeed, -10.0f, 1e-3f);
    // Frame k moves by -0.2 k x 0.02: -0.004 x (1 + ... + 50).
    EXPECT_NEAR(bullet->transform().Position().y, -5.1f, 1e-3f);

    // Two large frames also cover one second. The distance fallen depends on the step size, so
    // just the speed is compared.
    BulletMovementController* const coarse = Fly({falling});
    Tick(kHalf, 2);
    EXPECT_NEAR(coarse->GravitySpeed, -10.0f, 1e-4f) << "the same speed at any frame time";

    // Both records add to the same field: -10 x 0.5 from each of them in each of two frames makes
    // -20.
    BulletMovementController* const doubled = Fly({falling, falling});
    Tick(kHalf, 2);
    EXPECT_NEAR(doubled->GravitySpeed, -20.0f, 1e-4f) << "two gravity records share the speed";
}

TEST_F(MovementTest, ForcedRotationFacesTheTargetOrAlongPlayerToTarget)
{
    struct Case {
        const char* name;
        BulletDirectionEnum kind;
        bool player;
        float upAngle;
    };
    // From (1, 1) to (4, 4) the heading is (1, 1), an up angle of -45. Without a player there is
    // no line to follow, so the starting 30 stays.
    const std::vector<Case> cases = {
        // Owner (the target) at (4, 4) from a bullet at (1, 1).
        {"look at target", BulletDirectionEnum::LookAtTarget, false, -45.0f},
        {"player to target without a player", BulletDirectionEnum::PlayerToTarget, false, 30.0f},
        // Player at (4, 0): straight up to the target.
        {"player to target", BulletDirectionEnum::PlayerToTarget, true, 0.0f},
    };
    owner->transform().SetPosition({4, 4, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The player stays in the level for later cases, so cases that need its absence must come
        // before this one.
        if (c.player) SetPlayer({4, 0, 0});
        SimpleBulletMovement record = Always();
        record.forceRotationData = {{true}, c.kind};
        BulletMovementController* const bullet = Fly({record}, {1, 1, 0}, 30.0f, Target::Self);
        Tick(kHalf, 2);
        EXPECT_NEAR(UpAngle(bullet->transform()), c.upAngle, 1e-3f);
        Destroy(&bullet->gameObject());
    }
}

TEST_F(MovementTest, BounceMirrorsAHeadingThatLeavesTheScreen)
{
    GameObject* const eye = GameObject::Create("Camera");
    // The tag makes this the main camera, whose view decides what counts as off-screen.
    eye->tag = kMainCameraTag;
    eye->transform().SetPosition({0, 0, -10});
    eye->AddComponent<Camera>(); // 5 units up and down, 2.8125 left and right
    SimpleBulletMovement record = Always();
    record.bounceData.Enabled = true;
    struct Case {
        const char* name;
        Vector3 at;
        float upAngle;
        float upAngleAfter;
    };
    // The right edge flips x, turning (1, 1) into (-1, 1), which is 45. The top edge flips y,
    // giving (1, -1), which is -135. One edge acts per frame, and a heading that already points
    // back is kept, otherwise the bullet would flip to and fro while outside.
    const std::vector<Case> cases = {
        {"out right heading up-right", {3, 0, 0}, -45.0f, 45.0f},
        {"beyond the top-right corner the top edge wins", {3, 6, 0}, -45.0f, -135.0f},
        {"out right already heading back", {3, 0, 0}, 45.0f, 45.0f},
        {"out left heading left", {-3, 0, 0}, 90.0f, -90.0f},
        {"out below heading down", {0, -6, 0}, 180.0f, 0.0f},
        {"on screen", {2, 4, 0}, -45.0f, -45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BulletMovementController* const bullet = Fly({record}, c.at, c.upAngle);
        Tick(kHalf);
        // Compares modulo 360, because the same heading may be reported as, say, 180 or -180.
        EXPECT_NEAR(std::remainder(UpAngle(bullet->transform()) - c.upAngleAfter, 360.0f), 0.0f, 1e-3f);
        EXPECT_TRUE(Near(bullet->transform().Position(), c.at)) << "a bounce turns, never moves";
        Destroy(&bullet->gameObject());
    }

    // Without a main camera nothing is off-screen.
    Destroy(eye);
    // Lets the destroyed camera go before the next bullet is launched.
    Tick(kHalf);
    // Far outside the old view and heading outwards, so it would have been turned while the camera
    // was there.
    BulletMovementController* const bullet = Fly({record}, {30, 0, 0}, -45.0f);
    Tick(kHalf);
    EXPECT_NEAR(UpAngle(bullet->transform()), -45.0f, 1e-3f);
}

// ---- move notices ----

TEST_F(MovementTest, MoveListenersHearBeforeLateListenersEachInComponentOrder)
{
    std::vector<Notice> log;
    GameObject* const object = GameObject::Create("Bullet");
    // Adds a labelled late listener to the same object and log. Calling it in a chosen order sets
    // the component order.
    const auto late = [&](const char* label) {
        LateMoveProbe* const p = object->AddComponent<LateMoveProbe>();
        p->label = label;
        p->log = &log;
    };
    const auto move = [&](const char* label) {
        MoveProbe* const p = object->AddComponent<MoveProbe>();
        p->label = label;
        p->log = &log;
    };
    late("late 1");
    move("move 1");
    // The controller is added between the probes, so listeners stand both before and after it in
    // component order; none of them may be missed for that.
    NewBullet(NewShooter(NewConfig({Speed(2.0f)})), {}, 0.0f, Target::Null, object);
    late("late 2");
    move("move 2");
    move("move 3");
    late("late 3");
    Tick(kHalf);
    std::vector<std::string> order;
    for (const Notice& n : log) order.push_back(n.who);
    EXPECT_EQ(order, (std::vector<std::string> {"move 1", "move 2", "move 3", "late 1", "late 2", "late 3"}));
    // Late listeners get the same values as the others: 2 x 0.5 = 1 unit travelled, ending at (0,
    // 1).
    for (const Notice& n : log) {
        EXPECT_NEAR(n.distance, 1.0f, 1e-5f);
        EXPECT_TRUE(Near(n.position, {0, 1, 0}));
    }
}

TEST_F(MovementTest, EveryOpenRecordSendsItsOwnNoticeFromLastFramesPosition)
{
    struct Case {
        const char* name;
        std::vector<SimpleBulletMovement> records;
        std::vector<float> distancesPerFrame;
    };
    // With two open records the first moves 1 unit and reports 1. The second moves 2 more, but is
    // measured from where the last frame ended, so it reports 3.
    const std::vector<Case> cases = {
        // The second notice counts the first record's movement again.
        {"two open records", {Speed(2.0f), Speed(4.0f)}, {1.0f, 3.0f}},
        {"one open, one closed", {Speed(2.0f), Speed(4.0f, Window(Range::StartEnd, 5, 6))}, {1.0f}},
        {"none open", {Speed(2.0f, Window(Range::Start, 9, 0))}, {}},
        {"no record at all", {}, {}},
        // An open record with nothing switched on still reports.
        {"open but idle", {Always()}, {0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Notice> log;
        GameObject* const object = GameObject::Create("Bullet");
        NewBullet(NewShooter(NewConfig(c.records)), {}, 0.0f, Target::Null, object);
        MoveProbe* const probe = object->AddComponent<MoveProbe>();
        probe->log = &log;
        // Repeating the frame shows that the reference position moves on; measured from the spawn
        // point the distances would grow from frame to frame.
        for (int frame = 0; frame < 3; ++frame) {
            log.clear();
            Tick(kHalf);
            // The count is checked before the loop, which reads the expected distances by the
            // log's index.
            ASSERT_EQ(log.size(), c.distancesPerFrame.size()) << "frame " << frame;
            for (std::size_t i = 0; i < log.size(); ++i) EXPECT_NEAR(log[i].distance, c.distancesPerFrame[i], 1e-5f);
        }
        Destroy(object);
        Tick(kHalf); // gone before the next case's log exists
    }
}

TEST_F(MovementTest, NoticesCountMovementByOthersSinceTheLastStep)
{
    std::vector<Notice> log;
    // An open record without features moves nothing itself but still reports, so any distance
    // comes from somebody else.
    BulletMovementController* const bullet = Fly({Always()});
    MoveProbe* const probe = bullet->gameObject().AddComponent<MoveProbe>();
    probe->log = &log;
    // The first notice is measured from the spawn position, hence a distance of 0.
    Tick(kHalf);
    // Moved between two frames, so the next notice has to include it: from (0, 0) to (3, 4) is 5.
    bullet->transform().SetPosition({3, 4, 0}); // a movement module, say
    Tick(kHalf);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NEAR(log[0].distance, 0.0f, 1e-6f);
    EXPECT_NEAR(log[1].distance, 5.0f, 1e-5f);
    EXPECT_TRUE(Near(log[1].position, {3, 4, 0}));
}

TEST_F(MovementTest, ListenersAddedOrRemovedInFlightAreHeardOrDropped)
{
    std::vector<Notice> log;
    BulletMovementController* const bullet = Fly({Speed(2.0f)});
    GameObject& object = bullet->gameObject();
    // Adds a labelled probe in mid-flight and returns it, so that the test can remove it again.
    const auto probe = [&](const char* label) {
        MoveProbe* const p = object.AddComponent<MoveProbe>();
        p->label = label;
        p->log = &log;
        return p;
    };
    MoveProbe* const first = probe("first");
    Tick(kHalf);
    probe("second");
    Tick(kHalf);
    // The removal takes effect after the coming frame, so "first" is still heard once more.
    Destroy(first);
    Tick(kHalf);
    // One went at the end of the last frame and another comes now: the list is as long as before.
    probe("third");
    // If the listener list were judged stale by its length alone, this frame would still use the
    // old one: two listeners before, two now, but not the same two.
    Tick(kHalf);
    std::vector<std::string> heard;
    for (const Notice& n : log) heard.push_back(n.who);
    // Frame by frame: first; first, second; first, second; second, third.
    EXPECT_EQ(heard, (std::vector<std::string> {"first", "first", "second", "first", "second", "second", "third"}));
}

TEST_F(MovementTest, ACopyOfAFlyingBulletReportsToItsOwnListeners)
{
    std::vector<Notice> log;
    BulletMovementController* const bullet = Fly({Speed(2.0f)});
    MoveProbe* const probe = bullet->gameObject().AddComponent<MoveProbe>();
    probe->label = "original";
    probe->log = &log;
    // Flies one frame before copying, so the original has already found its listeners and the copy
    // must not go on using that result.
    Tick(kHalf);
    GameObject* const copy = Instantiate(bullet->gameObject());
    // Relabelling alone is enough to tell them apart; the copied probe still writes into the same
    // log.
    copy->GetComponent<MoveProbe>()->label = "copy";
    log.clear();
    Tick(kHalf);
    ASSERT_EQ(log.size(), 2u);
    // Either bullet may report first, so entries are sorted out by label and not by position in
    // the log.
    const Notice& fromCopy = log[0].who == "copy" ? log[0] : log[1];
    const Notice& fromOriginal = log[0].who == "copy" ? log[1] : log[0];
    EXPECT_EQ(fromCopy.who, "copy");
    EXPECT_EQ(fromOriginal.who, "original");
    EXPECT_TRUE(Near(fromCopy.position, copy->transform().Position()));
    EXPECT_TRUE(Near(fromOriginal.position, bullet->transform().Position()));
}

// ---- targets ----

struct TargetCase {
    const char* name;
    Target kind;
    bool player;
    std::vector<Vector3> enemies;
    const char* expected; // name of the target's object, or "" for none
    // Stays at the origin when no target is expected, matching an untouched TargetPosition.
    Vector3 targetPosition;
};

// Found by the test framework when it prints a parameter, so failures show the case's name.
void PrintTo(const TargetCase& c, std::ostream* out) { *out << c.name; }

// Joins the shared fixture with the parameter, so each case runs in its own fresh world and with
// the seed freshly set.
class TargetKindTest : public MovementTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(TargetKindTest, FirstFrameResolvesTheKind)
{
    const TargetCase& c = GetParam();
    if (c.player) SetPlayer({0, -1, 0});
    for (std::size_t i = 0; i < c.enemies.size(); ++i) AddEnemy(c.enemies[i], "Enemy " + std::to_string(i));
    BulletMovementController* const bullet = Fly({}, {}, 0.0f, c.kind);
    // Taken after the set-up and right before the frame, so that the replay below starts at the
    // first draw the bullet makes.
    const Random::State before = Random::GetState();
    Tick(kHalf);
    const Transform* const target = bullet->targetTrans.Get();
    EXPECT_EQ(target != nullptr ? target->gameObject().name : std::string(), c.expected);
    EXPECT_TRUE(Near(bullet->TargetPosition, c.targetPosition));

    // The noise seeds are drawn before the target: a random enemy comes from the fourth draw.
    Random::State replay = before;
    const float seedX = replay.Value();
    const float seedY = replay.Value();
    const float seedZ = replay.Value();
    // Tolerance 0: the same state must yield exactly the same numbers, in the order x, y, z.
    EXPECT_TRUE(Near(bullet->RandomSeed1, Vector3(seedX, seedY, seedZ), 0.0f));
    // Checks the random pick against the replay as well as against the name in the table, so it
    // fails if a draw is added or removed ahead of the target.
    if (c.kind == Target::Random && !c.enemies.empty()) {
        EXPECT_EQ(c.expected, "Enemy " + std::to_string(replay.Range(0, static_cast<int>(c.enemies.size()))));
    }
}

// In the nearest-enemy case the player stands at (0, -1), so the distances are about 5.1, 3 and
// 3.16, and enemy 1 wins.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TargetKindTest,
    ::testing::Values(TargetCase {"null", Target::Null, true, {{3, 0, 0}}, "", {}},
                      TargetCase {"player", Target::Player, true, {}, "Player", {0, -1, 0}},
                      TargetCase {"player without one", Target::Player, false, {}, "", {}},
                      TargetCase {"nearest enemy of the player", Target::NearestEnemy, true,
                                  {{5, 0, 0}, {0, 2, 0}, {-3, 0, 0}}, "Enemy 1", {0, 2, 0}},
                      TargetCase {"nearest enemy without enemies", Target::NearestEnemy, true, {}, "", {}},
                      TargetCase {"nearest enemy without player", Target::NearestEnemy, false, {{5, 0, 0}}, "", {}},
                      TargetCase {"self", Target::Self, false, {}, "Owner", kOwnerAt},
                      // Seeded: the fourth draw of this seed picks enemy 2 of 3.
                      TargetCase {"random enemy", Target::Random, false, {{5, 0, 0}, {0, 2, 0}, {-3, 0, 0}},
                                  "Enemy 2", {-3, 0, 0}},
                      TargetCase {"random without enemies", Target::Random, true, {}, "", {}},
                      TargetCase {"unknown kind", static_cast<Target>(9), true, {{3, 0, 0}}, "", {}}),
    [](const ::testing::TestParamInfo<TargetCase>& info) {
        std::string name = info.param.name;
        // Test names may not contain spaces or hyphens, so these become underscores. The cast is
        // needed because isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(MovementTest, TargetPositionKeepsTheLastPlaceSeenOnceTheTargetIsGone)
{
    // Nearest-enemy targeting measures from the player, so without this one no target would be
    // found.
    SetPlayer({0, 0, 0});
    Character* const enemy = AddEnemy({0, 4, 0});
    SimpleBulletMovement record = Always();
    record.forceRotationData = {{true}, BulletDirectionEnum::LookAtTarget};
    BulletMovementController* const bullet = Fly({record}, {}, 0.0f, Target::NearestEnemy);
    Tick(kHalf);
    // Moved after the target was resolved, which shows that the position is read again in later
    // frames.
    enemy->transform().SetPosition({-4, 0, 0});
    Tick(kHalf);
    EXPECT_TRUE(Near(bullet->TargetPosition, {-4, 0, 0}));
    // The enemy goes with the first of the two following frames. The second one then runs with no
    // target left and must fall back on the stored position.
    Destroy(&enemy->gameObject());
    Tick(kHalf);
    Tick(kHalf);
    EXPECT_EQ(bullet->targetTrans.Get(), nullptr);
    EXPECT_TRUE(Near(bullet->TargetPosition, {-4, 0, 0}));
    EXPECT_NEAR(UpAngle(bullet->transform()), 90.0f, 1e-3f) << "still facing the last place seen";
}

// A sub-shot aims at the ring bullet before its parent; when any link is
// missing it keeps the target it had (here its sub-shooter, from the Self kind).
TEST_F(MovementTest, ParentBulletBeforeAimsAtThePreviousBulletOfTheParentsRing)
{
    struct Case {
        const char* name;
        int parentIndex;
        // Breaks one link of the chain from sub-shot to parent to ring. It runs after the first
        // frame, when the sub-shot already has its fallback target.
        std::function<void(std::vector<GameObject*>& ring, GameObject& parent, SimpleShooter& sub)> spoil;
        const char* expected;
    };
    const auto none = [](std::vector<GameObject*>&, GameObject&, SimpleShooter&) {};
    // The bullet before index 0 wraps round to 5, and before 3 is 2. Index 9 would ask for 8,
    // which a ring of six does not have.
    const std::vector<Case> cases = {
        {"first bullet of six aims at the last", 0, none, "Ring 5"},
        {"fourth aims at the third", 3, none, "Ring 2"},
        {"the chosen bullet is gone", 3,
         [](std::vector<GameObject*>& ring, GameObject&, SimpleShooter&) { Destroy(ring[2]); }, "SubShooter"},
        {"the parent is gone", 3,
         [](std::vector<GameObject*>&, GameObject& parent, SimpleShooter&) { Destroy(&parent); }, "SubShooter"},
        {"the parent has no ring", 3,
         [](std::vector<GameObject*>&, GameObject& parent, SimpleShooter&) {
             parent.GetComponent<BulletMovementController>()->SetBulletGroup(nullptr);
         },
         "SubShooter"},
        {"no parent named", 3, [](std::vector<GameObject*>&, GameObject&, SimpleShooter& sub) { sub.Owner.Reset(); },
         "SubShooter"},
        {"an index past the ring", 9, none, "SubShooter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto group = std::make_shared<BulletGroupDatas>();
        std::vector<GameObject*> ring;
        // These references turn null once an object is destroyed, unlike the raw pointers in the
        // ring, so the clean-up can tell which bullets are left.
        std::vector<Ref<GameObject>> made;
        for (int i = 0; i < 6; ++i) {
            ring.push_back(GameObject::Create("Ring " + std::to_string(i)));
            ring.back()->transform().SetPosition({static_cast<float>(i), 10, 0});
            group->bullets.emplace_back(ring.back());
            made.emplace_back(ring.back());
        }
        // The index 9 case still needs a real object as parent, so the last ring bullet stands in
        // while its controller is told 9.
        GameObject* const parent = ring[static_cast<std::size_t>(std::min(c.parentIndex, 5))];
        // Reuses the ring object and passes its own position back in, because NewBullet would
        // otherwise move it to the origin.
        BulletMovementController* const parentMover = NewBullet(NewShooter(NewConfig()), parent->transform().Position(),
                                                                0.0f, Target::Null, parent);
        parentMover->SetIndex(c.parentIndex);
        parentMover->SetBulletGroup(group);

        // Due at bullet time 1, the third frame. That leaves one frame to resolve the first target
        // and one for destroyed objects to go.
        const std::shared_ptr<ShooterConfig> subConfig =
            NewConfig({}, {Point(1.0f, kRetarget, Target::ParentBulletBefore)});
        SimpleShooter* const sub = GameObject::Create("SubShooter")->AddComponent<SimpleShooter>();
        sub->weapon = AssetRef<ShooterConfigBase>(std::shared_ptr<const ShooterConfigBase>(subConfig));
        // The link from the sub-shooter to the parent bullet, through which the parent's index and
        // ring are reached.
        sub->Owner = parent;
        const std::shared_ptr<Shooter> subShooter = NewShooter(subConfig);
        // Replaces the fixture's owner, so the Self kind resolves to the sub-shooter and the
        // search for a parent has somewhere to start.
        subShooter->iShooterOwner = sub;
        BulletMovementController* const shot = NewBullet(subShooter, {}, 0.0f, Target::Self);
        Tick(kHalf);
        c.spoil(ring, *parent, *sub);
        // These frames run at bullet times 0.5 and 1. Objects destroyed by the spoiler go in the
        // first, and the point fires in the second.
        Tick(kHalf, 2); // what was destroyed is gone when the point fires
        const Transform* const target = shot->targetTrans.Get();
        EXPECT_EQ(target != nullptr ? target->gameObject().name : std::string(), c.expected);
        // Skips bullets the case has already destroyed.
        for (const Ref<GameObject>& bullet : made)
            if (GameObject* const alive = bullet.Get()) Destroy(alive);
        Destroy(&sub->gameObject());
        Destroy(&shot->gameObject());
        // Clears this case's objects out of the world before the next ring with the same names is
        // built.
        Tick(kHalf);
    }
}

// An owner that is no sub-shooter leaves the target as it was.
TEST_F(MovementTest, ParentBulletBeforeNeedsASubShooterOwner)
{
    // The point is due at 0.5, the second frame; the first one resolves Self to the owner.
    BulletMovementController* const shot =
        Fly({}, {}, 0.0f, Target::Self, {Point(0.5f, kRetarget, Target::ParentBulletBefore)});
    Tick(kHalf, 2);
    // The kind changes even though no new target was found, so targetType alone does not tell what
    // the bullet is aimed at.
    EXPECT_EQ(shot->targetType, Target::ParentBulletBefore);
    ASSERT_NE(shot->targetTrans.Get(), nullptr);
    EXPECT_EQ(shot->targetTrans->gameObject().name, "Owner");
}

// ---- movement points ----

TEST_F(MovementTest, MovementPointsFireOnceWhenDueInListOrder)
{
    SetPlayer({0, 5, 0});
    // Seen from a bullet at the origin, the owner lies at -90 and the player at 0, so the final
    // angle reveals which of them was the target when the bullet turned.
    owner->transform().SetPosition({5, 0, 0});
    struct Case {
        const char* name;
        std::vector<MovementPoint> points;
        std::vector<float> upAngles; // after each frame of 0.5 s
        const char* targetAfter;
    };
    // A point fires in the first frame whose bullet time has reached it: time 1 means the third
    // frame, with the starting 30 kept until then. Points due together run in list order, so
    // turning before re-targeting ends at -90, and the reverse order ends at 0.
    const std::vector<Case> cases = {
        {"time 0 fires on the first step", {Point(0, kLookAtTarget)}, {-90}, "Owner"},
        {"re-target first, then turn to the new target", {Point(0, kRetarget | kLookAtTarget, Target::Player)},
         {0}, "Player"},
        {"not before its time", {Point(1, kLookAtTarget)}, {30, 30, -90}, "Owner"},
        {"same frame, list order: turn, then re-target",
         {Point(0.5f, kLookAtTarget), Point(0.5f, kRetarget, Target::Player)}, {30, -90}, "Player"},
        {"same frame, list order: re-target, then turn",
         {Point(0.5f, kRetarget, Target::Player), Point(0.5f, kLookAtTarget)}, {30, 0}, "Player"},
        // Player (0, 5) to target (5, 0): heading (1, -1).
        {"along player to target", {Point(0, kLookAlongPlayer)}, {-135}, "Owner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BulletMovementController* const bullet = Fly({}, {}, 30.0f, Target::Self, c.points);
        for (std::size_t frame = 0; frame < c.upAngles.size(); ++frame) {
            Tick(kHalf);
            EXPECT_NEAR(UpAngle(bullet->transform()), c.upAngles[frame], 1e-3f) << "frame " << frame;
        }
        // Here Enabled marks a point that has already fired.
        for (const MovePoints& p : bullet->points) EXPECT_TRUE(p.Enabled);
        // Spent points never turn the bullet again.
        bullet->transform().SetRotation(BulletUtils::GetBulletRot(77.0f));
        // 77 is an angle that none of the points would produce, so a point firing again would be
        // noticed.
        Tick(kHalf);
        EXPECT_NEAR(UpAngle(bullet->transform()), 77.0f, 1e-3f);
        const Transform* const target = bullet->targetTrans.Get();
        EXPECT_EQ(target != nullptr ? target->gameObject().name : std::string(), c.targetAfter);
        Destroy(&bullet->gameObject());
    }
}

TEST_F(MovementTest, AlongPlayerToTargetNeedsAPlayer)
{
    // No player is set in this test, so there is no line to turn along and the starting angle of
    // 30 must remain.
    BulletMovementController* const bullet = Fly({}, {}, 30.0f, Target::Self, {Point(0, kLookAlongPlayer)});
    Tick(kHalf, 2);
    EXPECT_NEAR(UpAngle(bullet->transform()), 30.0f, 1e-3f);
    // The point is used up even though it had no effect, so it would not fire later if a player
    // appeared.
    EXPECT_TRUE(bullet->points[0].Enabled) << "the point is spent all the same";
}

// ---- life of the controller ----

TEST_F(MovementTest, RemovingTheControllerStopsTheConfiguredMovement)
{
    BulletMovementController* const bullet = Fly({Speed(2.0f)});
    // Taken before the controller is destroyed, since the bullet object outlives its controller
    // and is still examined afterwards.
    GameObject& object = bullet->gameObject();
    Tick(kHalf);
    // Destroys just the component, not the bullet object. It still runs in the coming frame, so
    // the bullet makes two steps of 1 before it stops.
    Destroy(bullet);
    Tick(kHalf);
    const Vector3 stopped = object.transform().Position();
    Tick(kHalf, 2);
    EXPECT_TRUE(Near(object.transform().Position(), stopped));
    EXPECT_TRUE(Near(stopped, {0, 2, 0})) << "it still ran in the frame it was removed";
}

TEST_F(MovementTest, AControllerWithoutShooterSaysSoAndStaysStill)
{
    // Created before the object so that nothing logged from here on is missed.
    LogCapture capture;
    GameObject* const object = GameObject::Create("Orphan");
    object->transform().SetPosition({1, 1, 0});
    object->AddComponent<BulletMovementController>();
    Tick(kHalf, 3);
    // Three frames but one error: the message is not repeated while the controller stays without a
    // shooter.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Orphan"));
    EXPECT_TRUE(Near(object->transform().Position(), {1, 1, 0}));
}

TEST_F(MovementTest, OwnerFollowingAndCirclingHoldStillOnceTheOwnerIsGone)
{
    SimpleBulletMovement follow = Always();
    follow.followOwnerData.Enabled = true;
    SimpleBulletMovement circle = Always();
    // Circling at 45 degrees per second keeps the bullet moving while the owner lives, so standing
    // still later is a real change and not just a ring at rest.
    circle.surroundData = {{true}, 2.0f, 45.0f};
    BulletMovementController* const follower = Fly({follow});
    BulletMovementController* const circler = Fly({circle});
    Tick(kHalf);
    EXPECT_TRUE(Near(follower->transform().Position(), kOwnerAt));
    // Moves the owner first, to show that following reads its current place and not the one from
    // the first frame.
    owner->transform().SetPosition({-3, 0, 0});
    Tick(kHalf);
    EXPECT_TRUE(Near(follower->transform().Position(), {-3, 0, 0}));
    Destroy(&owner->gameObject());
    // This frame lets the owner go. The resting places are read after it, as the bullets may still
    // have followed the owner during it.
    Tick(kHalf);
    const Vector3 followerAt = follower->transform().Position();
    const Vector3 circlerAt = circler->transform().Position();
    // The game clock keeps running here, so a circling bullet that went on computing its angle
    // would leave its place.
    Tick(kHalf, 2);
    EXPECT_TRUE(Near(follower->transform().Position(), followerAt));
    EXPECT_TRUE(Near(circler->transform().Position(), circlerAt));
}

} // namespace
} // namespace game
