// Movement modules: each kind's effect on a bullet over a few fixed frames,
// the homing kinds' one-shot and interval rules, the chase to the player with
// its arrival, the screen-edge bounce with its counter, and loading every kind
// (and refusing an unknown one) from a shooter file.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateRef.h"
#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/math/Curve.h"
#include "engine/math/Random.h"
#include "game/Bullets/Bullet.h"
#include "game/Bullets/IReachTarget.h"
#include "game/Bullets/SelfDestroyBullets.h"
#include "game/Bullets/SelfExpBulletByCounter.h"
#include "game/Characters/Character.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Dmgs/DMG.h"
#include "game/Managers/LevelManager.h"
#include "game/Shooters/BulletMovements/BulletMovementExecutor.h"
#include "game/Shooters/BulletMovements/BulletMovementObjTemplate.h"
#include "game/Shooters/BulletMovements/BulletMovementObjTracePlayerPos.h"
#include "game/Shooters/BulletMovements/BulletMovementObjTracePosition.h"
#include "game/Shooters/BulletMovements/BulletMovementObj_Bounce.h"
#include "game/Shooters/BulletMovements/BulletMovementObj_BounceByDistance.h"
#include "game/Shooters/BulletMovements/BulletMovementObj_FollowPlayer.h"
#include "game/Shooters/BulletMovements/BulletMovementObj_Gravity.h"
#include "game/Shooters/BulletMovements/BulletMovementObj_IntervalTrace.h"
#include "game/Shooters/BulletMovements/BulletMovementObj_RotOnHit.h"
#include "game/Shooters/BulletMovements/BulletMovementObj_Rotate.h"
#include "game/Shooters/BulletMovements/BulletMovementObj_RotateY.h"
#include "game/Shooters/BulletMovements/BulletMovementObj_Scale.h"
#include "game/Shooters/BulletMovements/BulletMovementObj_TraceOnce.h"
#include "game/Shooters/BulletMovements/BulletMovement_ForwardCSpeedObj.h"
#include "game/Shooters/BulletMovements/BulletMovement_ForwardObj.h"
#include "game/Shooters/BulletSpawners/DirectSpawner.h"
#include "game/Shooters/Shooter.h"
#include "game/Shooters/ShooterConfig.h"
#include "game/Utils/BulletUtils.h"
#include "game/Utils/EventManager.h"
#include "tests/game/Managers/LevelTestKit.h"
#include "tests/game/Shooters/ShooterTestKit.h"

namespace game {
namespace {

using shooter_kit::Near;
using shooter_kit::TestOwner;

// A fixed seed makes the random draws repeatable, for the hit rotation and the offset of the
// bounce by distance.
constexpr uint32_t kSeed = 1234u;
// Halves and quarters are exact in binary floating point, so adding up frames brings no rounding
// error into the comparisons with delays and intervals.
constexpr float kHalf = 0.5f;
constexpr float kQuarter = 0.25f;

// Reads the heading from the object's up axis, the direction bullets fly in. 0 is up, 90 is toward
// -x, and callers wrap differences with std::remainder where an angle may pass 180.
float UpAngle(const Transform& t) { return BulletUtils::ForwardToUpAngle(t.Up()); }
float UpAngleOf(Vector3 v) { return BulletUtils::ForwardToUpAngle(v); }

// Counts arrivals instead of setting a flag, so a second call would show up in the test.
class ReachProbe : public Component, public IReachTarget {
    ENGINE_COMPONENT(ReachProbe)
public:
    int reached = 0;
    void ReachTarget() override { ++reached; }
};

// A plain function, because FromFunction is given its address. It turns a module speed of 4 into
// 6.
float AddTwo(float speed) { return speed + 2.0f; }

class MovementModulesTest : public ::testing::Test {
protected:
    // `world` is constructed before this body and the objects go into it. The shooter made at the
    // end is shared by the bullets that Bullet() builds, so a change to its processors reaches
    // those already flying.
    MovementModulesTest()
    {
        Random::InitState(kSeed);
        GameObject::Create("Events")->AddComponent<EventManager>();
        level = GameObject::Create("Level")->AddComponent<LevelManager>();
        owner = GameObject::Create("Owner")->AddComponent<TestOwner>();
        auto pattern = std::make_shared<DirectSpawner>();
        config = std::make_shared<ShooterConfig>();
        config->name = "modules test";
        config->Spawner = AssetRef<BulletSpawner>(std::shared_ptr<const BulletSpawner>(pattern));
        kept.push_back(pattern);
        shooter = config->InitializeShooter();
        shooter->iShooterOwner = owner;
    }

    // Creates a module asset, lets `set` fill its fields and keeps it for the test. The module
    // holds settings; the moving state lives in the instance Bullet() asks it for, so one module
    // can serve several bullets.
    template <class Kind>
    std::shared_ptr<Kind> Module(std::function<void(Kind&)> set = {})
    {
        auto module = std::make_shared<Kind>();
        // Without a setter the module keeps its defaults. Calling an empty std::function would
        // throw.
        if (set) set(*module);
        kept.push_back(module);
        return module;
    }

    // A bullet at `at` heading `upAngle`, one executor per module in order, as the assembly leaves it.
    GameObject* Bullet(std::vector<std::shared_ptr<const BulletMovementObj>> modules, Vector3 at = {},
                       float upAngle = 0.0f, GameObject* object = nullptr)
    {
        // A caller that needs other components or a scale in place before the modules are
        // initialised passes its own object. Otherwise a new one is made.
        GameObject* const bullet = object != nullptr ? object : GameObject::Create("Bullet");
        bullet->transform().SetPosition(at);
        bullet->transform().SetRotation(BulletUtils::GetBulletRot(upAngle));
        for (const std::shared_ptr<const BulletMovementObj>& module : modules) {
            // Each entry gets its own instance and its own executor, even when the same module is
            // listed twice. The order matters: a rotation listed before a forward move turns the
            // bullet first and then moves it along the new heading.
            std::shared_ptr<BulletMovementInstance> instance = module->bulletMovementInstance();
            // Set before Init, so the instance already knows its shooter when it starts. The
            // forward kind does not move without one.
            instance->_shooter = shooter;
            bullet->AddComponent<BulletMovementExecutor>()->Init(std::move(instance));
        }
        return bullet;
    }

    template <class Instance>
    Instance& InstanceOn(GameObject& bullet, int index = 0)
    {
        // `index` is the module's place in the list given to Bullet(). A cast to the wrong
        // instance type throws std::bad_cast, so a mix-up fails the test instead of reading wrong
        // memory. The reference is good while the bullet lives.
        return dynamic_cast<Instance&>(*bullet.GetComponents<BulletMovementExecutor>()[index]->move);
    }

    // The frame length is a parameter here because the tests pick it to land just before or after
    // a delay.
    void Tick(float dt, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) world.Tick(dt);
    }

    Character* SetPlayer(Vector3 position) { return level_kit::SetPlayer(*level, position); }
    Character* AddEnemy(Vector3 position) { return level_kit::AddEnemy(*level, position); }

    void MainCamera()
    {
        GameObject* const eye = GameObject::Create("Camera");
        // The tag is what makes this the main camera. Before this helper has run, the bounce finds
        // no screen to check against.
        eye->tag = kMainCameraTag;
        eye->transform().SetPosition({0, 0, -10});
        eye->AddComponent<Camera>(); // 5 units up and down, 2.8125 left and right
    }

    World world;
    LevelManager* level = nullptr;
    TestOwner* owner = nullptr;
    // Kept as a member so that a test can change it and build a new shooter from it.
    std::shared_ptr<ShooterConfig> config;
    std::shared_ptr<Shooter> shooter;
    std::vector<std::shared_ptr<const void>> kept;
};

// ---- the simple kinds ----

TEST_F(MovementModulesTest, EachSimpleKindOverFixedFrames)
{
    // `modules` is a function, so each case makes its modules when its turn comes. The other
    // fields are the starting heading, the number of half-second frames and the expected state
    // after them.
    struct Case {
        const char* name;
        std::function<std::vector<std::shared_ptr<const BulletMovementObj>>()> modules;
        float upAngle;
        int frames;
        Vector3 position;
        float upAngleAfter;
        Vector3 scale;
    };
    // The size the bullet was assembled with; only Scale replaces it.
    const Vector3 assembled {2, 1, 1};
    // Shorthand for the forward kind. At speed 4 a frame of half a second moves the bullet 2
    // units, so two frames end at y = 4.
    auto forward = [this](float speed) {
        return Module<BulletMovement_ForwardObj>([speed](auto& m) { m.Speed = speed; });
    };
    const std::vector<Case> cases = {
        {"template changes nothing", [&] { return std::vector<std::shared_ptr<const BulletMovementObj>> {Module<BulletMovementObjTemplate>()}; },
         30.0f, 3, {}, 30.0f, assembled},
        {"forward along up", [&] { return std::vector<std::shared_ptr<const BulletMovementObj>> {forward(4.0f)}; }, 0.0f,
         2, {0, 4, 0}, 0.0f, assembled},
        {"forward along -x", [&] { return std::vector<std::shared_ptr<const BulletMovementObj>> {forward(4.0f)}; }, 90.0f,
         1, {-2, 0, 0}, 90.0f, assembled},
        {"one asset listed twice flies twice as fast",
         [&] {
             // The same pointer twice gives two executors, and each adds its own 2 units a frame:
             // 8 after two frames.
             const auto once = forward(4.0f);
             return std::vector<std::shared_ptr<const BulletMovementObj>> {once, once};
         },
         0.0f, 2, {0, 8, 0}, 0.0f, assembled},
        // Speed 4 times the curve at 0.5 then at 1 (it falls from 1 to 0 over 1 s).
        {"forward on a speed curve",
         [&] {
             return std::vector<std::shared_ptr<const BulletMovementObj>> {
                 Module<BulletMovement_ForwardCSpeedObj>([](auto& m) {
                     // The time advances before the curve is read: the first frame moves 4 x 0.5 x
                     // 0.5 = 1 and the second 4 x 0 x 0.5 = 0.
                     m.Speed = 4.0f;
                     m.Time = 1.0f;
                     m.curve = Curve::Linear(0, 1, 1, 0);
                 })};
         },
         0.0f, 2, {0, 1, 0}, 0.0f, assembled},
        // Vertical speed 6 - 4 x 0.5 = 4, then 2, each for half a second.
        {"gravity",
         [&] {
             // The two frames add 4 x 0.5 and 2 x 0.5, which makes 3. The bullet heads toward -x
             // and still rises straight up, so gravity works in world directions and leaves the
             // heading alone.
             return std::vector<std::shared_ptr<const BulletMovementObj>> {Module<BulletMovementObj_Gravity>([](auto& m) {
                 m.StartYSpeed = 6.0f;
                 m.Gravity = 4.0f;
             })};
         },
         90.0f, 2, {0, 3, 0}, 90.0f, assembled},
        {"rotate",
         [&] {
             return std::vector<std::shared_ptr<const BulletMovementObj>> {
                 Module<BulletMovementObj_Rotate>([](auto& m) { m.RotateAngle = 90.0f; })};
         },
         0.0f, 3, {}, 135.0f, assembled},
        {"rotate and forward fly a curve",
         [&] {
             // The rotation comes first: 180 degrees a second for half a second turns the bullet
             // to 90, then the forward step of 1 goes along -x. In the other order it would end at
             // (0, 1, 0).
             return std::vector<std::shared_ptr<const BulletMovementObj>> {
                 Module<BulletMovementObj_Rotate>([](auto& m) { m.RotateAngle = 180.0f; }), forward(2.0f)};
         },
         0.0f, 1, {-1, 0, 0}, 90.0f, assembled},
        // The world scale at Init times the curve at 0.5 (1.5) times MaxScale 2.
        {"scale",
         [&] {
             // The factor is 1.5 x 2 = 3, applied to each axis of (2, 1, 1). The uneven size shows
             // that the axes are scaled separately rather than set to one value.
             return std::vector<std::shared_ptr<const BulletMovementObj>> {Module<BulletMovementObj_Scale>([](auto& m) {
                 m.Duration = 1.0f;
                 m.Curve = Curve::Linear(0, 1, 1, 2);
                 m.MaxScale = 2.0f;
             })};
         },
         0.0f, 1, {}, 0.0f, {6, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made here rather than in Bullet() because the Scale kind takes its starting size at
        // Init. The scale has to be set before that.
        GameObject* const bullet = GameObject::Create("Bullet");
        bullet->transform().SetLocalScale(assembled);
        Bullet(c.modules(), {}, c.upAngle, bullet);
        EXPECT_TRUE(Near(bullet->transform().LocalScale(), assembled)) << "Init leaves the size alone";
        Tick(kHalf, c.frames);
        EXPECT_TRUE(Near(bullet->transform().Position(), c.position));
        // The remainder brings the difference into -180 to 180, so headings a full turn apart
        // count as equal.
        EXPECT_NEAR(std::remainder(UpAngle(bullet->transform()) - c.upAngleAfter, 360.0f), 0.0f, 1e-3f);
        EXPECT_TRUE(Near(bullet->transform().LocalScale(), c.scale));
        Destroy(bullet);
    }
}

TEST_F(MovementModulesTest, ForwardFoldsTheSpeedChainEveryFrameAndNeedsAShooter)
{
    const auto forward = Module<BulletMovement_ForwardObj>([](auto& m) { m.Speed = 4.0f; });
    GameObject* const bullet = Bullet({forward});
    Tick(kHalf);
    // Added while the bullet is already in flight. The first frame went at 4 and moved 2; the
    // second goes at 4 + 2 and moves 3.
    shooter->BulletSpeedProcessor->AddProcessor(Processer<float>::Modifier::FromFunction(&AddTwo));
    Tick(kHalf);
    EXPECT_TRUE(Near(bullet->transform().Position(), {0, 2 + 3, 0})) << "the modifier counts from the next frame";

    // The speed curve's kind ignores the chain.
    const auto curved = Module<BulletMovement_ForwardCSpeedObj>([](auto& m) {
        // The modifier is still on the shooter at this point. If this kind used the chain it would
        // move 3 instead of 2.
        m.Speed = 4.0f;
        m.Time = 1.0f;
        m.curve = Curve::Constant(0, 1, 1);
    });
    GameObject* const steady = Bullet({curved});
    Tick(kHalf);
    EXPECT_TRUE(Near(steady->transform().Position(), {0, 2, 0}));

    shooter.reset();
    GameObject* const orphan = GameObject::Create("Orphan");
    // Built by hand because Bullet() would hand the instance the fixture's shooter. Here its
    // _shooter is left unset.
    std::shared_ptr<BulletMovementInstance> instance = forward->bulletMovementInstance();
    orphan->AddComponent<BulletMovementExecutor>()->Init(std::move(instance));
    Tick(kHalf);
    EXPECT_TRUE(Near(orphan->transform().Position(), {})) << "without a shooter it does not move";
}

TEST_F(MovementModulesTest, RotateYTiltsTheHeadingOutOfThePlayPlane)
{
    GameObject* const bullet =
        Bullet({Module<BulletMovementObj_RotateY>([](auto& m) { m.RotateAngle = 90.0f; }),
                Module<BulletMovement_ForwardObj>([](auto& m) { m.Speed = 2.0f; })});
    Tick(kHalf);
    // 90 degrees a second for half a second tilts the heading by 45 degrees, and the z part of a
    // unit vector at 45 degrees is the square root of 0.5. The sign is left open.
    EXPECT_NEAR(std::fabs(bullet->transform().Up().z), std::sqrt(0.5f), 1e-4f);
    Tick(kHalf);
    EXPECT_GT(std::fabs(bullet->transform().Position().z), 0.5f) << "moved along the tilted heading";
}

TEST_F(MovementModulesTest, FollowPlayerRidesOnTheWeaponSpawnPointWhileThereIsOne)
{
    const auto follow = Module<BulletMovementObj_FollowPlayer>();
    GameObject* const bullet = Bullet({follow}, {5, 5, 0}, 40.0f);
    Tick(kHalf);
    EXPECT_TRUE(Near(bullet->transform().Position(), {5, 5, 0})) << "no player: it stays";

    Character* const player = SetPlayer({1, 2, 0});
    // A weapon alone is not enough: until BulletSpawnPos points somewhere, the bullet keeps its
    // place.
    PlayerWeapon* const weapon = player->gameObject().AddComponent<PlayerWeapon>();
    Tick(kHalf);
    EXPECT_TRUE(Near(bullet->transform().Position(), {5, 5, 0})) << "no spawn point: it stays";

    GameObject* const muzzle = GameObject::Create("Muzzle");
    // As a child of the player the spawn point moves along with it, half a unit above. Moving the
    // player to (-2, 0) therefore puts the bullet at (-2, 0.5).
    muzzle->transform().SetParent(&player->transform());
    muzzle->transform().SetLocalPosition({0, 0.5f, 0});
    weapon->BulletSpawnPos = &muzzle->transform();
    Tick(kHalf);
    EXPECT_TRUE(Near(bullet->transform().Position(), {1, 2.5f, 0}));
    player->transform().SetPosition({-2, 0, 0});
    Tick(kHalf);
    EXPECT_TRUE(Near(bullet->transform().Position(), {-2, 0.5f, 0}));
    EXPECT_NEAR(UpAngle(bullet->transform()), 40.0f, 1e-3f) << "the rotation is untouched";
}

TEST_F(MovementModulesTest, RotOnHitTurnsAWholeRandomAngleAtEveryHit)
{
    Character* const enemy = AddEnemy({0, 3, 0});
    GameObject* const bullet = GameObject::Create("Bullet");
    // The module turns the bullet when this carrier deals damage, so the carrier is put on the
    // object before the module is initialised.
    DMG* const dmg = bullet->AddComponent<DMG>();
    dmg->TargetTeam = Character::CharacterTeam::Enemy;
    Bullet({Module<BulletMovementObj_RotOnHit>()}, {}, 0.0f, bullet);
    Tick(kHalf);
    EXPECT_NEAR(UpAngle(bullet->transform()), 0.0f, 1e-3f) << "nothing between hits";

    float expected = 0.0f;
    for (int hit = 0; hit < 3; ++hit) {
        // A copy of the generator's state. Drawing from it foretells the next angle without using
        // up the number the module is about to draw.
        Random::State replay = Random::GetState();
        // The integer range gives whole degrees from 0 to 359. The turns add up from hit to hit,
        // so the expected heading is a running sum.
        expected += static_cast<float>(replay.Range(0, 360));
        // The hit is dealt directly, with no frame in between, so the turn has to happen during
        // the call itself.
        dmg->DmgCharacter(*enemy);
        EXPECT_NEAR(std::remainder(UpAngle(bullet->transform()) - expected, 360.0f), 0.0f, 1e-3f);
    }
}

// Through the real assembly: the module takes its start scale after the configuration's size
// and before the shooter's size chain, whose work the first step then replaces.
TEST_F(MovementModulesTest, AnAssembledScaleStartsFromTheConfiguredSizeNotTheSizeChain)
{
    // A prototype serves as the template the shooter copies its bullet from.
    GameObject* const shot = GameObject::CreatePrototype("Shot");
    config->Bullet = TemplateRef("", shot);
    config->BulletSize = 2.0f;
    config->bulletMovement = {AssetRef<BulletMovementObj>(std::shared_ptr<const BulletMovementObj>(
        Module<BulletMovementObj_Scale>([](auto& m) {
            m.Duration = 1.0f;
            m.Curve = Curve::Constant(0, 1, 1);
            m.MaxScale = 1.5f;
        })))};
    // The fixture's shooter was made before these settings. A new one is needed for the bullet,
    // size and movement to take effect.
    shooter = config->InitializeShooter();
    shooter->iShooterOwner = owner;
    // The chain triples the size of 2 to 6 when the bullet is created. The module has already
    // noted 2 as its start, so its first step writes 2 x 1 x 1.5 = 3 over the 6.
    shooter->BulletSizeProcessor->AddProcessor(
        Processer<Vector3>::Modifier(std::function<Vector3(Vector3)>([](Vector3 size) { return size * 3.0f; })));
    GameObject* const bullet = shooter->CreateBullet();
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(Near(bullet->transform().LocalScale(), {6, 6, 6})) << "the size chain's work, before any frame";
    EXPECT_TRUE(Near(InstanceOn<BulletMovementObj_ScaleInstance>(*bullet).StartScale, {2, 2, 2}));
    Tick(kHalf);
    EXPECT_TRUE(Near(bullet->transform().LocalScale(), {3, 3, 3}));
    // The bullet goes first and gets a frame to be removed in. The prototype it was copied from is
    // destroyed after that.
    Destroy(bullet);
    Tick(kHalf);
    GameObject::DestroyPrototype(shot);
}

// ---- homing kinds ----

TEST_F(MovementModulesTest, TraceOnceTurnsOnceAtTheEnemyNearestThePlayer)
{
    // The aim is chosen by distance to the player, not to the bullet. The enemy at (0, -4) is 2
    // from the player and more than 8 from the bullet, while the one at (5, 5) is less than 1.5
    // from the bullet.
    SetPlayer({0, -6, 0});
    const Vector3 nearPlayer {0, -4, 0};
    AddEnemy(nearPlayer);
    AddEnemy({5, 5, 0}); // nearest the bullet, yet not the aim
    const Vector3 at {4, 4, 0};
    GameObject* const bullet = Bullet({Module<BulletMovementObj_TraceOnce>([](auto& m) { m.TraceTimePoint = 0.4f; })}, at);
    auto& trace = InstanceOn<BulletMovementObjTraceOnceInstance>(*bullet);
    // 0.25 s is before the time point of 0.4. The next quarter brings the time to 0.5, and the
    // bullet turns in that frame.
    Tick(kQuarter);
    EXPECT_NEAR(UpAngle(bullet->transform()), 0.0f, 1e-3f);
    EXPECT_FALSE(trace.Actived);
    Tick(kQuarter);
    EXPECT_TRUE(trace.Actived);
    EXPECT_NEAR(UpAngle(bullet->transform()), UpAngleOf(nearPlayer - at), 1e-3f);
    // The heading is put back so that a second turn would be visible. Without this, aiming again
    // at the same enemy would change nothing.
    bullet->transform().SetRotation(BulletUtils::GetBulletRot(0.0f));
    Tick(kQuarter, 4);
    EXPECT_NEAR(UpAngle(bullet->transform()), 0.0f, 1e-3f) << "once only";

    // A time point of 0 turns in the first step.
    GameObject* const early = Bullet({Module<BulletMovementObj_TraceOnce>()}, at);
    Tick(kQuarter);
    EXPECT_NEAR(UpAngle(early->transform()), UpAngleOf(nearPlayer - at), 1e-3f);
}

TEST_F(MovementModulesTest, TraceOnceSpendsItsChanceWithoutAnEnemy)
{
    SetPlayer({0, -6, 0});
    GameObject* const bullet = Bullet({Module<BulletMovementObj_TraceOnce>([](auto& m) { m.TraceTimePoint = 0.1f; })}, {}, 20.0f);
    // The time point of 0.1 passes in this frame with no enemy in the level. Actived is set all
    // the same, and it is what blocks later attempts.
    Tick(kQuarter);
    EXPECT_TRUE(InstanceOn<BulletMovementObjTraceOnceInstance>(*bullet).Actived);
    AddEnemy({3, 0, 0});
    Tick(kQuarter, 4);
    EXPECT_NEAR(UpAngle(bullet->transform()), 20.0f, 1e-3f) << "an enemy that comes later is never aimed at";
}

TEST_F(MovementModulesTest, IntervalTraceAimsOnlyInsideItsStrictConeAndCountsEveryAttempt)
{
    // Headings up; the nearest enemy lies at the angle given from the heading.
    struct Case {
        const char* name;
        float maxAngle;
        Vector3 enemy;
        bool turns;
    };
    // From a heading straight up, (1, 2) lies about 26.6 degrees off and (2, 1) about 63.4, on
    // either side of the 60 degree limit. (3, 0) lies at exactly 90, so with a limit of 90 it
    // shows that the comparison is strict.
    const std::vector<Case> cases = {
        {"inside the default cone", 60.0f, {1, 2, 0}, true},
        {"outside it", 60.0f, {2, 1, 0}, false},
        {"exactly on the edge is outside", 90.0f, {3, 0, 0}, false},
        {"behind", 60.0f, {0, -3, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Character* const enemy = AddEnemy(c.enemy);
        GameObject* const bullet = Bullet({Module<BulletMovementObj_IntervalTrace>([&](auto& m) {
            m.interval = 0.3f;
            m.MaxTraceAngle = c.maxAngle;
        })});
        Tick(kQuarter);
        EXPECT_NEAR(UpAngle(bullet->transform()), 0.0f, 1e-3f) << "0.25 s is not more than the interval";
        Tick(kQuarter);
        EXPECT_NEAR(UpAngle(bullet->transform()), c.turns ? UpAngleOf(c.enemy) : 0.0f, 1e-3f);
        // Holds for each case: an attempt that finds its enemy outside the cone is counted like
        // one that turns the bullet.
        EXPECT_EQ(InstanceOn<BulletMovementObjIntervalTraceInstance>(*bullet).TraceCount, 1);
        Destroy(bullet);
        // The enemy has to be gone before the next case, or it could be picked as the nearest one
        // there. The frame below lets the removal take place.
        Destroy(&enemy->gameObject());
        Tick(kQuarter);
    }
}

TEST_F(MovementModulesTest, IntervalTraceMakesMaxTraceCountPlusOneAttempts)
{
    GameObject* const bullet = Bullet({Module<BulletMovementObj_IntervalTrace>([](auto& m) {
        m.interval = 0.3f;
        // The limit is checked so that a value of 2 lets the counter run to 3.
        m.MaxTraceCount = 2;
        m.MaxTraceAngle = 180.0f;
    })});
    auto& trace = InstanceOn<BulletMovementObjIntervalTraceInstance>(*bullet);
    // Two quarters make 0.5 s, past the interval of 0.3, so one attempt. The timer then starts
    // from zero and does not carry the extra 0.2 s over; otherwise the next two frames would hold
    // two attempts instead of one.
    Tick(kQuarter, 2);
    EXPECT_EQ(trace.TraceCount, 1) << "an attempt without an enemy counts";

    Character* const enemy = AddEnemy({-1, 1, 0});
    Tick(kQuarter, 2);
    EXPECT_EQ(trace.TraceCount, 2);
    EXPECT_NEAR(UpAngle(bullet->transform()), 45.0f, 1e-3f);
    // Seen from the bullet's new heading of 45 degrees, the enemy is now 90 degrees away. The wide
    // cone of 180 keeps it in reach, so the counter alone decides when aiming stops.
    enemy->transform().SetPosition({1, 1, 0});
    Tick(kQuarter, 2);
    EXPECT_EQ(trace.TraceCount, 3);
    EXPECT_NEAR(UpAngle(bullet->transform()), -45.0f, 1e-3f);
    enemy->transform().SetPosition({-1, 0, 0});
    // Eight quarters would be time for four more attempts. The enemy has moved as well, so any of
    // them would change the heading.
    Tick(kQuarter, 8);
    EXPECT_EQ(trace.TraceCount, 3) << "three attempts, then none";
    EXPECT_NEAR(UpAngle(bullet->transform()), -45.0f, 1e-3f);
}

TEST_F(MovementModulesTest, TracePositionSteersAtAGrowingRateThenCoastsForGood)
{
    Character* const player = SetPlayer({0, -6, 0});
    player->gameObject().AddComponent<PlayerWeapon>();
    Character* const enemy = AddEnemy({-10, 0, 0});
    GameObject* const bullet = Bullet({Module<BulletMovementObjTracePosition>([](auto& m) {
        // The rate in degrees a second that steering starts from. TraceAccelerate is added for
        // each second that passes, before the turn of that frame is made.
        m.MaxAngle = 20.0f;
        m.TraceAccelerate = 40.0f;
        m.DeActivateDistance = 1.0f;
    })});
    auto& trace = InstanceOn<BulletMovementObjTraceInstance>(*bullet);
    Tick(kHalf);
    EXPECT_NEAR(UpAngle(bullet->transform()), 20.0f, 1e-3f) << "(20 + 40 x 0.5) deg/s for half a second";
    Tick(kHalf);
    EXPECT_NEAR(UpAngle(bullet->transform()), 20.0f + 30.0f, 1e-3f);

    // The target goes: the bullet keeps turning toward where it was last seen.
    Destroy(&enemy->gameObject());
    // The rate is now 20 + 40 x 1.5 = 80, good for 40 degrees in half a second. From 50 that ends
    // exactly on the bearing of 90.
    Tick(kHalf);
    EXPECT_NEAR(UpAngle(bullet->transform()), 90.0f, 1e-3f) << "reached the bearing of (-10, 0)";
    EXPECT_TRUE(Near(trace.RecordedPosition, {-10, 0, 0}));

    // Within the distance it stops steering; the rate still grows.
    bullet->transform().SetPosition({-9.5f, 0, 0});
    bullet->transform().SetRotation(BulletUtils::GetBulletRot(0.0f));
    Tick(kHalf);
    EXPECT_FALSE(trace.Active);
    // Ten units away again, far outside the distance. Active stays false, so going back out of
    // range does not switch the steering on again.
    bullet->transform().SetPosition({0, 0, 0});
    Tick(kHalf, 2);
    EXPECT_NEAR(UpAngle(bullet->transform()), 0.0f, 1e-3f) << "never steers again";
    // Six frames of half a second have passed, three seconds in all, and the rate has grown in
    // each, including those after steering stopped.
    EXPECT_NEAR(trace.angle, 20.0f + 40.0f * 3.0f, 1e-3f);
}

TEST_F(MovementModulesTest, TracePositionWithoutATargetHeadsForTheOrigin)
{
    // With no target found, the recorded position stays at its zero value, and from (4, 0) the
    // bearing of that point is 90. At 360 degrees a second half a second is enough to get there,
    // and the turn stops at the bearing instead of running past it.
    GameObject* const bullet = Bullet({Module<BulletMovementObjTracePosition>([](auto& m) { m.MaxAngle = 360.0f; })},
                                      {4, 0, 0});
    Tick(kHalf);
    EXPECT_NEAR(UpAngle(bullet->transform()), 90.0f, 1e-3f);
}

TEST_F(MovementModulesTest, TracePlayerPosWaitsChasesArrivesOnceAndRides)
{
    Character* const player = SetPlayer({0, 0, 0});
    GameObject* const bullet = GameObject::Create("Bullet");
    // The arrival is reported to a component on the bullet, so the probe is added before the
    // module is initialised.
    ReachProbe* const probe = bullet->AddComponent<ReachProbe>();
    Bullet({Module<BulletMovementObjTracePlayerPos>([](auto& m) {
               // One unit for each frame of half a second. The wait of 0.6 covers the first frame;
               // the second ends at 1.0 s and already moves.
               m.Speed = 2.0f;
               m.Delay = 0.6f;
               m.DeActivateDistance = 1.5f;
           })},
           {0, 3, 0}, 30.0f, bullet);
    auto& chase = InstanceOn<BulletMovementObjTracePlayerPosInstance>(*bullet);
    Tick(kHalf);
    EXPECT_TRUE(Near(bullet->transform().Position(), {0, 3, 0})) << "still waiting";
    EXPECT_TRUE(Near(chase.RecordedPosition, {})) << "nothing recorded while waiting";
    // These frames go from y = 3 to 2 and then to 1. The distance is checked before each step: the
    // second one starts at 2, beyond 1.5, so there is no arrival yet although it ends at 1.
    Tick(kHalf, 2);
    EXPECT_TRUE(Near(bullet->transform().Position(), {0, 1, 0}));
    EXPECT_EQ(probe->reached, 0);
    // Starts 1 unit from the player, within 1.5, so this frame reports the arrival, clears Active
    // and then takes its step.
    Tick(kHalf);
    EXPECT_EQ(probe->reached, 1);
    EXPECT_FALSE(chase.Active);
    EXPECT_TRUE(Near(bullet->transform().Position(), {0, 0, 0})) << "the arrival frame still moves one step";
    // The new place is about 2.24 away, further than two chasing steps of 1 unit could go. Being
    // there after two frames shows that the bullet is now placed on the player.
    player->transform().SetPosition({2, -1, 0});
    Tick(kHalf, 2);
    EXPECT_TRUE(Near(bullet->transform().Position(), {2, -1, 0})) << "rides on the player";
    EXPECT_EQ(probe->reached, 1);
    EXPECT_NEAR(UpAngle(bullet->transform()), 30.0f, 1e-3f) << "never turned";

    Destroy(&player->gameObject());
    Tick(kHalf);
    // Moved away by hand once the player is gone. If the module still put the bullet at a
    // remembered position, the next frame would bring it back.
    bullet->transform().SetPosition({5, 5, 0});
    Tick(kHalf);
    EXPECT_TRUE(Near(bullet->transform().Position(), {5, 5, 0})) << "with the player gone it stays";
}

// ---- bouncing kinds ----

TEST_F(MovementModulesTest, BounceMirrorsAtTheScreenEdgesAndTheCounterEndsTheBullet)
{
    MainCamera();
    // Start, heading and expected heading for one frame of the module alone.
    struct Case {
        const char* name;
        Vector3 at;
        float upAngle;
        float upAngleAfter;
    };
    // The camera shows 2.8125 units to each side and 5 up and down, so x = 3 is out at the right
    // and y = 6 out at the top. Leaving through a side flips the x part of the heading, leaving
    // through the top or bottom the y part. A bullet outside but already heading inward is not
    // turned, or it would be sent out again.
    const std::vector<Case> cases = {
        {"out right heading up-right", {3, 0, 0}, -45.0f, 45.0f},
        {"beyond the top-right corner the top edge decides", {3, 6, 0}, -45.0f, -135.0f},
        {"beyond a corner heading back down it leaves through the side", {3, 6, 0}, -135.0f, -135.0f},
        {"out right already heading back", {3, 0, 0}, 45.0f, 45.0f},
        {"out below heading down", {0, -6, 0}, 180.0f, 0.0f},
        {"on screen", {2, 4, 0}, -45.0f, -45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* const bullet = Bullet({Module<BulletMovementObj_Bounce>()}, c.at, c.upAngle);
        Tick(kHalf);
        EXPECT_NEAR(std::remainder(UpAngle(bullet->transform()) - c.upAngleAfter, 360.0f), 0.0f, 1e-3f);
        // The module changes the heading and leaves the position alone. Coming back on screen is
        // up to the kinds that move.
        EXPECT_TRUE(Near(bullet->transform().Position(), c.at));
        Destroy(bullet);
    }

    // A counter of 1 survives one bounce and ends the bullet at the second.
    GameObject* const bullet = GameObject::Create("Counted");
    // The class has to be named with its namespace, since inside the fixture `Bullet` means the
    // helper method.
    bullet->AddComponent<game::Bullet>();
    bullet->AddComponent<SelfDestroyBullets>();
    SelfExpBulletByCounter* const counter = bullet->AddComponent<SelfExpBulletByCounter>();
    // Each bounce takes one off the counter. The first brings it from 1 to 0 and the bullet lives
    // on; the next one finds 0 and ends it.
    counter->SetCount(1);
    Bullet({Module<BulletMovementObj_Bounce>()}, {3, 0, 0}, -90.0f, bullet);
    const Ref<GameObject> alive(bullet);
    Tick(kHalf);
    EXPECT_EQ(counter->Count(), 0);
    EXPECT_TRUE(InstanceOn<BulletMovementObj_BounceInstance>(*bullet).OutOfScreen);
    // The bounce had turned the bullet to face inward. Pointing it out again while it is still at
    // x = 3 causes the second bounce, even though OutOfScreen is already set.
    bullet->transform().SetRotation(BulletUtils::GetBulletRot(-90.0f));
    Tick(kHalf);
    EXPECT_EQ(alive.Get(), nullptr) << "the second bounce ends it";
}

TEST_F(MovementModulesTest, BounceWithoutACounterOrCameraStillWorksOrWaits)
{
    GameObject* const bullet = Bullet({Module<BulletMovementObj_Bounce>()}, {30, 0, 0}, -90.0f);
    Tick(kHalf);
    EXPECT_NEAR(UpAngle(bullet->transform()), -90.0f, 1e-3f) << "no main camera: no check";
    MainCamera();
    GameObject* const other = Bullet({Module<BulletMovementObj_Bounce>()}, {30, 0, 0}, -90.0f);
    Tick(kHalf);
    // The two checks together pin the heading at +90, the mirror image of -90. A heading left
    // unchanged would pass this one and fail the next.
    EXPECT_NEAR(std::fabs(UpAngle(other->transform())), 90.0f, 1e-3f);
    EXPECT_GT(UpAngle(other->transform()), 0.0f) << "bounced with no counter to count it";
}

TEST_F(MovementModulesTest, BounceByDistanceReaimsAtThePlayerBeyondItsDistance)
{
    // No random offset is set here, so the aim can be compared exactly.
    const auto keepNear = Module<BulletMovementObj_BounceByDistance>([](auto& m) { m.BounceDis = 2.0f; });
    GameObject* const bullet = Bullet({keepNear}, {3, 0, 0}, 0.0f);
    Tick(kHalf);
    EXPECT_NEAR(UpAngle(bullet->transform()), 0.0f, 1e-3f) << "no player: nothing";

    SetPlayer({0, 0, 0});
    // The bullet is 3 units from the player and the limit is 2, so it is turned to 90, toward -x.
    Tick(kHalf);
    EXPECT_NEAR(UpAngle(bullet->transform()), 90.0f, 1e-3f) << "aims straight at the player";
    bullet->transform().SetPosition({1, 0, 0});
    bullet->transform().SetRotation(BulletUtils::GetBulletRot(0.0f));
    Tick(kHalf);
    EXPECT_NEAR(UpAngle(bullet->transform()), 0.0f, 1e-3f) << "within the distance it keeps its heading";

    // With an offset, each frame beyond the distance draws a fresh one.
    const auto wobbly = Module<BulletMovementObj_BounceByDistance>([](auto& m) {
        m.BounceDis = 2.0f;
        m.RandomAngleOffset = 30.0f;
    });
    // Five units straight above the player, so the exact aim would be 180. There is no module to
    // move it, so it stays beyond the distance and is aimed anew in each frame.
    GameObject* const far = Bullet({wobbly}, {0, 5, 0});
    std::vector<float> angles;
    for (int frame = 0; frame < 4; ++frame) {
        Random::State replay = Random::GetState();
        // The same draw the module makes, taken from a copy of the state. The float arguments
        // matter, because the integer range would give a different number.
        const float offset = replay.Range(-30.0f, 30.0f);
        Tick(kHalf);
        EXPECT_NEAR(std::remainder(UpAngle(far->transform()) - (180.0f + offset), 360.0f), 0.0f, 1e-3f);
        angles.push_back(UpAngle(far->transform()));
    }
    EXPECT_NE(angles[0], angles[1]);
}

// ---- loading ----

TEST(MovementModuleFiles, EveryKindLoadsFromAShooterFile)
{
    // Declared before the database, so it is there when the instances are made and goes last.
    World world; // the chase to the player looks for one when its instance is made
    // The directory is just the root. The text is passed in directly, and the path given with it
    // names the source.
    AssetDatabase database(std::filesystem::temp_directory_path());
    const std::shared_ptr<const ShooterConfig> config = database.LoadFromText<ShooterConfig>(R"({
        "Spawner": { "type": "DirectSpawner" },
        "bulletMovement": [
            { "type": "Template" }, { "type": "FollowPlayer" }, { "type": "Forward", "Speed": 3 },
            { "type": "ForwardCSpeed", "Speed": 3, "Time": 2, "curve": [ { "time": 0, "value": 1 } ] },
            { "type": "Gravity", "StartYSpeed": 1, "Gravity": 2 }, { "type": "Rotate", "RotateAngle": 10 },
            { "type": "RotateY", "RotateAngle": 10 }, { "type": "RotOnHit" },
            { "type": "Scale", "Duration": 1, "Curve": [ { "time": 0, "value": 1 } ], "MaxScale": 2 },
            { "type": "TraceOnce", "TraceTimePoint": 0.5 },
            { "type": "IntervalTrace", "interval": 0.2, "MaxTraceCount": 3 },
            { "type": "TracePosition", "MaxAngle": 90, "DeActivateDistance": 1, "TraceAccelerate": 10 },
            { "type": "TracePlayerPos", "Speed": 4, "Delay": 1, "DeActivateDistance": 0.5 },
            { "type": "Bounce" }, { "type": "BounceByDistance", "BounceDis": 3, "RandomAngleOffset": 10 }
        ] })",
                                                                                              "shooters/all_modules.json");
    // Reports what went wrong while loading before the check for null ends the test.
    for (const AssetError& error : database.Errors()) ADD_FAILURE() << error.what();
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(config->bulletMovement.size(), 15u);
    std::vector<std::string> kinds;
    for (const AssetRef<BulletMovementObj>& module : config->bulletMovement) {
        ASSERT_NE(module.Get(), nullptr);
        // Loading is half of the matter: each kind must also be able to make an instance, here
        // with no shooter and an empty world.
        ASSERT_NE(module->bulletMovementInstance(), nullptr);
        // typeid on the object behind the pointer gives its actual class, so the names show which
        // type each "type" string was turned into.
        kinds.push_back(ReadableTypeName(typeid(*module.Get())));
    }
    EXPECT_EQ(kinds.front(), "BulletMovementObjTemplate");
    EXPECT_EQ(kinds.back(), "BulletMovementObj_BounceByDistance");
    // IntervalTrace is the eleventh entry, at index 10. If the list is reordered, the cast throws.
    // The file leaves MaxTraceAngle out, so the value is the module's own default.
    const auto& interval = dynamic_cast<const BulletMovementObj_IntervalTrace&>(*config->bulletMovement[10]);
    EXPECT_FLOAT_EQ(interval.MaxTraceAngle, 60.0f) << "the cone's default";
}

TEST(MovementModuleFiles, BadModulesAreRefusedWithFileFieldAndReason)
{
    // `pointer` is the exact path to the offending place in the JSON, while `reason` needs to be
    // just a part of the message.
    struct Case {
        const char* name;
        const char* module;
        const char* pointer;
        const char* reason;
    };
    // Where an error is reported depends on its kind. A missing "type" points at the module as a
    // whole, a missing required field at the path where it would have stood, and an unknown or
    // out-of-range field at itself.
    const std::vector<Case> cases = {
        {"unknown kind", R"({ "type": "Boomerang" })", "/bulletMovement/0/type", "unknown type \"Boomerang\""},
        {"no kind", R"({ "Speed": 2 })", "/bulletMovement/0", "missing \"type\""},
        {"unknown field", R"({ "type": "Forward", "Sped": 2 })", "/bulletMovement/0/Sped", "unknown field"},
        {"a speed curve over no time", R"({ "type": "ForwardCSpeed", "Time": 0 })", "/bulletMovement/0/Time", "> 0"},
        {"a speed curve without its time", R"({ "type": "ForwardCSpeed" })", "/bulletMovement/0/Time", "missing"},
        {"a scale over no time", R"({ "type": "Scale", "Duration": -1 })", "/bulletMovement/0/Duration", "> 0"},
        {"attempts every instant", R"({ "type": "IntervalTrace", "interval": 0 })", "/bulletMovement/0/interval",
         "> 0"},
        {"a negative attempt count", R"({ "type": "IntervalTrace", "interval": 1, "MaxTraceCount": -1 })",
         "/bulletMovement/0/MaxTraceCount", ">= 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh database for each case keeps the errors apart, so front() belongs to the module
        // under test.
        AssetDatabase database(std::filesystem::temp_directory_path());
        // The spawner is valid in each text, which leaves the module as the one thing to refuse.
        const std::string text =
            std::string(R"({ "Spawner": { "type": "DirectSpawner" }, "bulletMovement": [ )") + c.module + " ] }";
        EXPECT_EQ(database.LoadFromText<ShooterConfig>(text, "shooters/bad_module.json"), nullptr);
        // Stops the test here if there is no error, since front() on an empty list is undefined.
        ASSERT_FALSE(database.Errors().empty());
        const AssetError& error = database.Errors().front();
        EXPECT_EQ(error.File(), "shooters/bad_module.json");
        EXPECT_EQ(error.Pointer(), c.pointer);
        EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
    }
}

} // namespace
} // namespace game
