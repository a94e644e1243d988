// The movers a designer places on templates: each on its own clock, with its
// path pinned at a few frames and its own end.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <memory>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/StandardSystems.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Time.h"
#include "game/Characters/Character.h"
#include "game/Dmgs/DMG.h"
#include "game/MoveFunction/CatapultBullets.h"
#include "game/MoveFunction/DrawCircleRail.h"
#include "game/MoveFunction/MoveArc.h"
#include "game/MoveFunction/MoveDoubleSpiral.h"
#include "game/MoveFunction/MoveForward.h"
#include "game/MoveFunction/MoveSword.h"
#include "game/MoveFunction/Move_8_Round.h"
#include "game/MoveFunction/ShootTargetMover.h"
#include "game/Utils/DrawLine.h"

namespace game {
namespace {

constexpr float kFrame = 0.02f; // one physics step a frame
using Team = Character::CharacterTeam;

void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

GameObject* MakeObject(const char* name, Vector3 at)
{
    GameObject* const go = GameObject::Create(name);
    go->transform().SetPosition(at);
    return go;
}

Character* MakeCharacter(const char* name, Vector3 at, Team team)
{
    Character* const c = MakeObject(name, at)->AddComponent<Character>();
    c->Team = team;
    return c;
}

// Notes where its object stands at the end of every frame, beyond the object's life.
class PositionProbe : public Behaviour {
    ENGINE_COMPONENT(PositionProbe)
public:
    std::shared_ptr<std::vector<Vector3>> seen = std::make_shared<std::vector<Vector3>>();

protected:
    void LateUpdate() override { seen->push_back(transform().Position()); }
};

class EditorMovers : public ::testing::Test {
protected:
    EditorMovers() { Random::InitState(1234u); }
    ~EditorMovers() override { Time::SetTimeScale(1.0f); }
    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }
    World world;
};

// ---- MoveArc ----------------------------------------------------------------

TEST_F(EditorMovers, ArcSearchesListNearestFirstAndOnlyGrow)
{
    Character* const far = MakeCharacter("Far", {9, 0, 0}, Team::Enemy);
    Character* const near = MakeCharacter("Near", {2, 0, 0}, Team::Enemy);
    Character* const mid = MakeCharacter("Mid", {0, 5, 0}, Team::Enemy);
    MakeCharacter("Friend", {1, 0, 0}, Team::Player);
    MoveArc* const arc = MakeObject("Arc", {})->AddComponent<MoveArc>();
    arc->SetHitEnemyCount(2);
    arc->idx = 5; // beyond the list: one search a frame, no movement

    Tick();
    ASSERT_EQ(arc->nearestEnemies.size(), 2u);
    EXPECT_EQ(arc->nearestEnemies[0].Get(), &near->gameObject());
    EXPECT_EQ(arc->nearestEnemies[1].Get(), &mid->gameObject());
    ExpectNear(arc->transform().Position(), {});
    Tick();
    ASSERT_EQ(arc->nearestEnemies.size(), 3u);
    EXPECT_EQ(arc->nearestEnemies[2].Get(), &far->gameObject());
}

TEST_F(EditorMovers, ArcFliesItsOffsetOffTheLineAndKeepsItsEntry)
{
    Character* const first = MakeCharacter("First", {0, 10, 0}, Team::Enemy);
    MoveArc* const arc = MakeObject("Arc", {})->AddComponent<MoveArc>();
    arc->SetHitEnemyCount(1);
    arc->SetVelocity(5.0f);
    Tick();
    const float offset = arc->CircleAngle();
    EXPECT_GE(offset, -60.0f);
    EXPECT_LT(offset, 60.0f);
    // Straight up is bearing 0 (stored as 360); the right axis turns 90 more,
    // then the offset: the step goes along 90 + offset degrees from +X.
    EXPECT_FLOAT_EQ(arc->TargetAngle(), 360.0f);
    const float heading = (90.0f + offset) * 3.1415927f / 180.0f;
    ExpectNear(arc->transform().Position(), Vector3(std::cos(heading), std::sin(heading), 0) * (5.0f * kFrame));

    // A nearer enemy joins the list, but entry 0 stays the one pursued.
    MakeCharacter("Nearer", {1, 0, 0}, Team::Enemy);
    first->transform().SetPosition({-4, 3, 0});
    Tick(3);
    EXPECT_EQ(arc->nearestEnemies.size(), 2u);
    ExpectNear(arc->Destination(), {-4, 3, 0});
    EXPECT_EQ(arc->CircleAngle(), offset) << "drawn once for the object's life";
}

TEST_F(EditorMovers, ArcOffsetsAreWholeDegreesFromMinus60To59)
{
    bool sawLow = false;
    for (int i = 0; i < 1500; ++i) {
        MoveArc* const arc = MakeObject("Arc", {})->AddComponent<MoveArc>();
        Tick();
        const float a = arc->CircleAngle();
        ASSERT_EQ(a, std::floor(a));
        ASSERT_GE(a, -60.0f);
        ASSERT_LE(a, 59.0f);
        sawLow = sawLow || a == -60.0f;
        Destroy(&arc->gameObject());
    }
    EXPECT_TRUE(sawLow);
}

TEST_F(EditorMovers, ArcVanishesNearTheLastPositionOfAGoneTargetOnly)
{
    Character* const target = MakeCharacter("Target", {0, 3, 0}, Team::Enemy);
    MoveArc* const arc = MakeObject("Arc", {})->AddComponent<MoveArc>();
    const Ref<GameObject> alive(&arc->gameObject());
    arc->SetHitEnemyCount(1);
    arc->SetVelocity(0.0f);
    Tick();
    // Sitting on a target that still exists does not end it.
    arc->transform().SetPosition({0, 2.5f, 0});
    Tick(3);
    EXPECT_TRUE(alive);
    // The target goes: it homes on where the target was and vanishes within 1.
    Destroy(&target->gameObject());
    Tick();
    EXPECT_TRUE(alive);
    Tick();
    EXPECT_FALSE(alive);
}

// ---- MoveSword and Move_8_Round ---------------------------------------------

TEST(EditorMoverSword, WaitsAtTheTopThenSweepsOnceAroundTheMovingCentre)
{
    struct Case {
        float wait;
        int framesAtTop; // frames that leave it exactly at the top
    };
    for (const Case c : {Case{0.0f, 0}, Case{0.05f, 3}}) {
        SCOPED_TRACE(c.wait);
        World local;
        GameObject* const centre = MakeObject("Centre", {1, 1, 0});
        MoveSword* const sword = MakeObject("Sword", {4, 5, 0})->AddComponent<MoveSword>();
        const Ref<GameObject> alive(&sword->gameObject());
        sword->SetStartSpinCenter(&centre->transform());
        sword->SetSmallIntervalTime(c.wait);
        sword->SetMoveVelocity(2.0f);
        for (int i = 0; i < c.framesAtTop; ++i) {
            local.Tick(kFrame);
            ExpectNear(sword->transform().Position(), {1, 6, 0}); // radius 5, angle pi/2
        }
        local.Tick(kFrame);
        const float a = 1.5707964f + 2.0f * kFrame;
        ExpectNear(sword->transform().Position(), {1 + 5 * std::cos(a), 1 + 5 * std::sin(a), 0});
        // The centre moves: the circle goes with it.
        centre->transform().SetPosition({-2, 0, 0});
        local.Tick(kFrame);
        const float b = a + 2.0f * kFrame;
        ExpectNear(sword->transform().Position(), {-2 + 5 * std::cos(b), 5 * std::sin(b), 0});
        // A turn takes 2 pi / 2 = pi seconds: 158 frames of sweep in all.
        int sweeps = 2;
        while (alive && sweeps < 400) {
            local.Tick(kFrame);
            ++sweeps;
        }
        EXPECT_EQ(sweeps, 158);
    }
}

TEST_F(EditorMovers, EightStartsOneStepPastTheCentreAndEndsThereAfterOneLoop)
{
    GameObject* const centre = MakeObject("Centre", {2, -1, 0});
    Move_8_Round* const eight = MakeObject("Eight", {})->AddComponent<Move_8_Round>();
    const Ref<GameObject> alive(&eight->gameObject());
    eight->SetStartSpinCenter(&centre->transform());
    const auto seen = eight->gameObject().AddComponent<PositionProbe>()->seen;
    Tick();
    const float t = 1.5707964f + 5.0f * kFrame;
    const float k = 1.0f + std::sin(t) * std::sin(t);
    ExpectNear(eight->transform().Position(), {2 + 5 * std::cos(t) / k, -1 + 5 * std::sin(t) * std::cos(t) / k, 0});
    EXPECT_GT(Vector3::Distance(eight->transform().Position(), {2, -1, 0}), 0.3f);
    int frames = 1;
    while (alive && frames < 200) {
        Tick();
        ++frames;
    }
    // 2 pi / (5 x 0.02) is 62.8 steps: placed for the last time on the 63rd, near the centre.
    EXPECT_EQ(frames, 63);
    ASSERT_EQ(seen->size(), 63u);
    EXPECT_LT(Vector3::Distance(seen->back(), {2, -1, 0}), 0.2f);
}

TEST_F(EditorMovers, MoversWithoutACentreStayPut)
{
    MoveSword* const sword = MakeObject("Sword", {3, 3, 0})->AddComponent<MoveSword>();
    Move_8_Round* const eight = MakeObject("Eight", {3, 3, 0})->AddComponent<Move_8_Round>();
    Tick(400);
    ExpectNear(sword->transform().Position(), {3, 3, 0});
    ExpectNear(eight->transform().Position(), {3, 3, 0});
}

// ---- MoveForward and MoveDoubleSpiral ----------------------------------------

TEST_F(EditorMovers, ForwardMovesByTheChosenUnnormalisedDirectionEachPhysicsStep)
{
    MoveForward* const mover = MakeObject("Forward", {})->AddComponent<MoveForward>();
    Tick(5);
    ExpectNear(mover->transform().Position(), {}); // default directions are zero

    mover->SetDirection(90.0f); // (0, 1, 0)
    mover->SetMoveDirection({2, 0, 0});
    Tick(10);
    ExpectNear(mover->transform().Position(), {0, 1, 0}); // 5 x 0.2 s along forward
    mover->SetHasTarget(true);
    Tick(10);
    ExpectNear(mover->transform().Position(), {2, 1, 0}); // length 2 doubles the speed
    Time::SetTimeScale(0.0f);
    Tick(10);
    ExpectNear(mover->transform().Position(), {2, 1, 0});
}

TEST_F(EditorMovers, DoubleSpiralWindsAroundItsLineWhileAdvancingAlongIt)
{
    MoveDoubleSpiral* const spiral = MakeObject("Spiral", {1, 0, 0})->AddComponent<MoveDoubleSpiral>();
    spiral->SetRotateAxis({0, 2, 0}); // only its direction counts for the advance
    spiral->SetSpinSpeed(90.0f);
    spiral->SetShootSpeed(2.0f);
    Tick(50); // one second: a quarter turn about the Y axis, 2 units up
    ExpectNear(spiral->transform().Position(), {0, 2, -1}, 1e-3f);
    ExpectNear(spiral->transform().Forward(), {1, 0, 0}, 1e-3f);
    Time::SetTimeScale(0.0f);
    Tick(10);
    ExpectNear(spiral->transform().Position(), {0, 2, -1}, 1e-3f);

    MoveDoubleSpiral* const idle = MakeObject("Idle", {1, 1, 0})->AddComponent<MoveDoubleSpiral>();
    Time::SetTimeScale(1.0f);
    Tick(10);
    ExpectNear(idle->transform().Position(), {1, 1, 0}); // zero axis: no turn, no advance
}

// ---- ShootTargetMover --------------------------------------------------------

TEST_F(EditorMovers, PointerMoverFollowsDragOnRealTimeCappedAtFullDrag)
{
    AddStandardSystems(world, nullptr);
    Input::InjectPointerMove(100, 100);
    ShootTargetMover* const mover = MakeObject("Aim", {})->AddComponent<ShootTargetMover>();
    mover->MoveSpeed = 5.0f;
    mover->MaxDragRange = 100.0f;
    Tick();
    mover->EnableMouseMove();
    Tick(); // the first active frame measures real time from 0
    Tick(3);
    ExpectNear(mover->transform().Position(), {}); // a resting pointer moves nothing

    Time::SetTimeScale(0.0f); // it works through a pause
    Input::InjectPointerMove(150, 100); // half of full drag
    Tick();
    ExpectNear(mover->transform().Position(), {0.5f * 5.0f * kFrame, 0, 0});
    Input::InjectPointerMove(150, 1100); // far beyond full drag: no faster than MoveSpeed
    Tick();
    ExpectNear(mover->transform().Position(), {0.05f, 5.0f * kFrame, 0});
    mover->DisableMouseMove();
    Input::InjectPointerMove(0, 0);
    Tick();
    ExpectNear(mover->transform().Position(), {0.05f, 5.0f * kFrame, 0});
}

// ---- CatapultBullets ---------------------------------------------------------

TEST_F(EditorMovers, CatapultCountsContactsWithItsDamageTeamOnly)
{
    world.AddSystem(std::make_unique<PhysicsSystem>());
    GameObject* const bullet = MakeObject("Catapult", {50, 50, 0});
    bullet->AddComponent<SphereCollider>()->SetIsTrigger(true);
    bullet->AddComponent<Rigidbody>()->SetIsKinematic(true);
    bullet->AddComponent<DMG>()->TargetTeam = Team::Enemy;
    bullet->AddComponent<CatapultBullets>();
    const Ref<GameObject> alive(bullet);
    std::vector<Vector3> stops;
    for (int i = 0; i < 3; ++i) {
        const Vector3 at(static_cast<float>(10 * i), 0, 0);
        MakeCharacter("Enemy", at, Team::Enemy)->gameObject().AddComponent<SphereCollider>();
        const Vector3 friendAt(static_cast<float>(10 * i), 20, 0);
        MakeCharacter("Friend", friendAt, Team::Player)->gameObject().AddComponent<SphereCollider>();
        MakeObject("Crate", {static_cast<float>(10 * i), 40, 0})->AddComponent<SphereCollider>();
        stops.push_back(friendAt);
        stops.push_back(Vector3(friendAt.x, 40, 0));
        stops.push_back(at);
    }
    Tick();
    int enemyContacts = 0;
    for (const Vector3 stop : stops) {
        bullet->transform().SetPosition(stop);
        Tick(2);
        if (stop.y == 0) ++enemyContacts;
        EXPECT_EQ(static_cast<bool>(alive), enemyContacts < 3) << "after contact at " << stop.x << ", " << stop.y;
        if (!alive) break;
    }
    EXPECT_EQ(enemyContacts, 3);
}

TEST_F(EditorMovers, CatapultLeaderSkipsTargetsWithinHalfAUnitAndTurnsItsFollowers)
{
    MakeCharacter("TooClose", {0.3f, 0, 0}, Team::Enemy);
    MakeCharacter("Target", {4, 0, 0}, Team::Enemy);
    MakeCharacter("Friend", {0, -1, 0}, Team::Player);
    CatapultBullets* const leader = MakeObject("Leader", {})->AddComponent<CatapultBullets>();
    leader->SetIsFirstBullet(true);
    GameObject* const follower = MakeObject("Follower", {-3, 0, 0});
    follower->AddComponent<CatapultBullets>();
    leader->AddCatapultBullets(follower);
    Tick();
    ExpectNear(leader->NextTarget(), {4, 0, 0});
    ExpectNear(leader->transform().Forward(), {1, 0, 0});
    ExpectNear(follower->transform().Forward(), {1, 0, 0});

    // Within 0.5 of its target it looks again: the only other enemy is too close.
    leader->transform().SetPosition({3.8f, 0, 0});
    Tick();
    ExpectNear(leader->NextTarget(), {0.3f, 0, 0});
    // With no enemy left it keeps the zero vector and stops turning.
    for (Character* c : FindObjectsOfType<Character>()) Destroy(&c->gameObject());
    Tick();
    leader->transform().SetPosition({0.5f, 0.1f, 0});
    Tick();
    ExpectNear(leader->NextTarget(), {});
    const Vector3 facing = leader->transform().Forward();
    Tick(3);
    ExpectNear(leader->transform().Forward(), facing);
}

// ---- DrawCircleRail ----------------------------------------------------------

TEST_F(EditorMovers, CircleRailsShareTheLineSetUpLast)
{
    GameObject* const centre = MakeObject("Centre", {1, 2, 0});
    DrawCircleRail* const first = MakeObject("RailA", {})->AddComponent<DrawCircleRail>();
    first->SetRequiredData(1.0f, Material(), &centre->transform());
    Tick();
    LineRenderer* const firstLine = first->gameObject().GetComponent<LineRenderer>();
    ASSERT_NE(firstLine, nullptr);
    EXPECT_EQ(firstLine->PositionCount(), DrawLine::CirclePointCount);
    ExpectNear(firstLine->GetPosition(0), {2, 2, 0});

    DrawCircleRail* const second = MakeObject("RailB", {})->AddComponent<DrawCircleRail>();
    second->SetRequiredData(3.0f, Material(), &centre->transform());
    Tick();
    LineRenderer* const secondLine = second->gameObject().GetComponent<LineRenderer>();
    EXPECT_EQ(DrawLine::lineCircleRenderer.Get(), secondLine);
    // Both rails draw into the second line; the first keeps its last circle.
    const Vector3 p0 = secondLine->GetPosition(0);
    EXPECT_TRUE(std::fabs(p0.x - 2) < 1e-4f || std::fabs(p0.x - 4) < 1e-4f);
    ExpectNear(firstLine->GetPosition(0), {2, 2, 0});

    DrawCircleRail* const lonely = MakeObject("RailC", {})->AddComponent<DrawCircleRail>();
    Tick(); // no centre: sets the line up, draws nothing
    EXPECT_EQ(DrawLine::lineCircleRenderer.Get(), lonely->gameObject().GetComponent<LineRenderer>());
}

} // namespace
} // namespace game

// ---- the shipped templates ---------------------------------------------------

namespace game {
namespace {

// Where the moving part of a shipped mover template stands after `frames`.
struct ShippedCase {
    const char* file;
    const char* moving; // the moving object's path in the template ("." the root)
    int frames;
    bool moves;
    bool endsItself; // within 200 frames
};

TEST(ShippedMoverTemplates, EachCarriesItsMoverAndRunsIt)
{
    const std::vector<ShippedCase> cases = {
        {"templates/bullets/mover_arc.json", ".", 10, true, false},
        {"templates/bullets/mover_spiral.json", ".", 10, true, false},
        {"templates/bullets/mover_forward.json", ".", 10, true, false},
        {"templates/bullets/mover_sword.json", "Blade", 30, true, true},
        {"templates/bullets/mover_eight.json", "Orb", 10, true, true},
        {"templates/bullets/mover_catapult.json", ".", 10, false, false}, // turns, carried by others
        {"templates/bullets/mover_drag.json", ".", 10, false, false},     // the pointer rests
    };
    AssetDatabase database(std::filesystem::path(GAME_SOURCE_DIR) / "assets");
    database.MakeCurrent();
    for (const ShippedCase& c : cases) {
        SCOPED_TRACE(c.file);
        World world;
        Random::InitState(3u);
        MakeCharacter("Enemy", {4, 6, 0}, Team::Enemy);
        const GameObject* const prototype = database.LoadTemplate(c.file);
        ASSERT_NE(prototype, nullptr);
        GameObject* const made = Instantiate(*prototype, Vector3(1, 1, 0), Quaternion::Identity());
        Transform* const moving = std::string(c.moving) == "." ? &made->transform() : made->transform().Find(c.moving);
        ASSERT_NE(moving, nullptr);
        const Ref<GameObject> alive(&moving->gameObject());
        const Vector3 start = moving->Position();
        for (int i = 0; i < c.frames; ++i) world.Tick(kFrame);
        EXPECT_EQ(Vector3::Distance(start, moving->Position()) > 0.05f, c.moves);
        for (int i = 0; i < 200 && alive; ++i) world.Tick(kFrame);
        EXPECT_EQ(!alive, c.endsItself);
    }
    for (const AssetError& error : database.Errors()) ADD_FAILURE() << error.what();
}

} // namespace
} // namespace game
