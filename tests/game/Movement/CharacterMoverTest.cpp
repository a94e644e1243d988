#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Delegate.h"
#include "engine/log/Log.h"
#include "game/Characters/CharacterMover.h"
#include "game/Characters/PlayerAttributes.h"
#include "game/Characters/PlayerTestMove.h"
#include "tests/game/Movement/MovementFixture.h"

namespace game::movetest {
namespace {

float AddTwo(float v) { return v + 2.0f; }
float Double(float v) { return v * 2.0f; }

class CharacterMoverTest : public ::testing::Test, public MovementFixture {
protected:
    CharacterMover* Mover(float speed = 5.0f)
    {
        GameObject* go = Fighter("Fighter", Character::CharacterTeam::Enemy, {});
        CharacterMover* mover = go->AddComponent<CharacterMover>();
        mover->Speed = speed;
        Tick(); // start: finds its body and character, takes its base speed
        return mover;
    }
    static Vector3 Velocity(const CharacterMover* m) { return m->GetComponent<Rigidbody>()->Velocity(); }
};

// The velocity is the unit direction times the speed folded through the chain
// (in the order the modifiers were added) times the multiplier; a direction no
// longer than 0.00001 moves nowhere.
TEST_F(CharacterMoverTest, MoveSetsUnitDirectionTimesProcessedSpeed)
{
    CharacterMover* mover = Mover(5.0f);
    EXPECT_EQ(mover->speed, 5.0f);
    mover->SpeedProcessor.AddProcessor(Delegate<float(float)>::FromFunction(&AddTwo));
    mover->SpeedProcessor.AddProcessor(Delegate<float(float)>::FromFunction(&Double));
    struct Case {
        const char* name;
        Vector2 direction;
        float multiplier;
        Vector3 velocity;
    };
    const Case cases[] = {
        {"right", {3, 0}, 1, {14, 0, 0}},
        {"diagonal, any length", {0.3f, 0.4f}, 1, {8.4f, 11.2f, 0}},
        {"halved", {0, -10}, 0.5f, {0, -7, 0}},
        {"dead direction", {0.000005f, 0}, 1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mover->GetComponent<Rigidbody>()->SetVelocity({9, 9, 9});
        mover->Move(c.direction, c.multiplier);
        EXPECT_TRUE(Near(Velocity(mover), c.velocity)) << Velocity(mover).x << ", " << Velocity(mover).y;
    }

    // MoveBySpeed takes the given speed as it is.
    mover->MoveBySpeed({0, 2}, 3.0f);
    EXPECT_TRUE(Near(Velocity(mover), {0, 3, 0}));

    // The body really goes there: one physics step at 14 units/s.
    mover->Move({1, 0}, 1);
    const Vector3 before = mover->transform().Position();
    Tick();
    EXPECT_TRUE(Near(mover->transform().Position() - before, {14 * kFrame, 0, 0}));
}

// The attribute component joins the mover's chain at its start: the speed bonus
// counts from then on, and the copy of a mover starts with an empty chain.
TEST_F(CharacterMoverTest, PlayerAttributesSpeedJoinsTheChainAndCopiesStartEmpty)
{
    LogCapture log;
    GameObject* go = Fighter("Runner", Character::CharacterTeam::Player, {});
    CharacterMover* mover = go->AddComponent<CharacterMover>();
    PlayerAttributes* attributes = go->AddComponent<PlayerAttributes>();
    attributes->Speed = 3.0f;
    Tick();
    ASSERT_EQ(mover->SpeedProcessor.Count(), 1);
    mover->Move({1, 0}, 1);
    EXPECT_TRUE(Near(Velocity(mover), {8, 0, 0}));
    attributes->Speed = 4.0f; // read at the moment of use
    mover->Move({1, 0}, 1);
    EXPECT_TRUE(Near(Velocity(mover), {9, 0, 0}));

    GameObject* copy = Instantiate(*go);
    CharacterMover* copied = copy->GetComponent<CharacterMover>();
    EXPECT_EQ(copied->Speed, 5.0f);
    EXPECT_EQ(copied->SpeedProcessor.Count(), 0) << "the original's modifiers stay with it";
    EXPECT_FALSE(copied->_rg) << "the copy finds its own body at its start";
    Tick();
    EXPECT_EQ(copied->_rg.Get(), copy->GetComponent<Rigidbody>());
    EXPECT_EQ(copied->SpeedProcessor.Count(), 1) << "the copy's attributes joined the copy's chain";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Clearing Movable stops the body at once; while frozen, moving and leaning
// do nothing, while StopMove and ForceFaceDirection still act. Setting the
// field directly (without SetMoveable) leaves the velocity alone.
TEST_F(CharacterMoverTest, FreezeStopsTheBodyAndBlocksMovingAndLeaning)
{
    CharacterMover* mover = Mover();
    Rigidbody* rb = mover->GetComponent<Rigidbody>();
    mover->Move({1, 0}, 1);
    mover->SetMoveable(false);
    EXPECT_EQ(rb->Velocity(), Vector3::Zero());
    mover->Move({0, 1}, 1);
    mover->MoveBySpeed({0, 1}, 4);
    EXPECT_EQ(rb->Velocity(), Vector3::Zero());
    const Vector3 before = mover->transform().Position();
    Tick(3);
    EXPECT_EQ(mover->transform().Position(), before);

    SetYaw(mover->gameObject(), 215);
    mover->LerpFaceDirection(-1);
    EXPECT_NEAR(Yaw(mover->gameObject()), 215.0f, 1e-3f);
    mover->ForceFaceDirection(0);
    EXPECT_NEAR(Yaw(mover->gameObject()), 180.0f, 1e-3f);

    mover->SetMoveable(true);
    mover->Move({0, 1}, 1);
    EXPECT_TRUE(Near(rb->Velocity(), {0, 5, 0}));
    mover->Movable = false;
    EXPECT_TRUE(Near(rb->Velocity(), {0, 5, 0})) << "the bare switch keeps the velocity";
    mover->MoveBySpeed({1, 0}, 1);
    EXPECT_TRUE(Near(rb->Velocity(), {0, 5, 0}));
    mover->StopMove();
    EXPECT_EQ(rb->Velocity(), Vector3::Zero());
}

// Two freezes that overlap keep the character frozen until the last one ends;
// an unbalanced end changes nothing.
TEST_F(CharacterMoverTest, OverlappingFreezesEndWithTheLastOne)
{
    CharacterMover* mover = Mover();
    Rigidbody* rb = mover->GetComponent<Rigidbody>();
    mover->Move({1, 0}, 1);
    mover->AddFreeze();
    EXPECT_FALSE(mover->Movable);
    EXPECT_EQ(rb->Velocity(), Vector3::Zero());
    mover->AddFreeze();
    mover->RemoveFreeze(); // the first freeze ends; the second still holds
    EXPECT_FALSE(mover->Movable);
    EXPECT_TRUE(mover->IsFrozen());
    mover->Move({1, 0}, 1);
    EXPECT_EQ(rb->Velocity(), Vector3::Zero());
    mover->RemoveFreeze();
    EXPECT_TRUE(mover->Movable);
    EXPECT_FALSE(mover->IsFrozen());
    mover->RemoveFreeze();
    EXPECT_EQ(mover->FreezeCount(), 0);
    EXPECT_TRUE(mover->Movable);
    mover->Move({1, 0}, 1);
    EXPECT_TRUE(Near(rb->Velocity(), {5, 0, 0}));
}

// Facing: linear on the angle value toward 180 + 35 * direction, by the share
// RotateSpeed clamped to 0..1.
TEST_F(CharacterMoverTest, LerpFaceDirectionStepsTheYawByRotateSpeed)
{
    struct Case {
        const char* name;
        float rotateSpeed;
        float from;
        int direction;
        float expected;
    };
    const Case cases[] = {
        {"one fifth of the way", 0.2f, 215, -1, 201},
        {"toward straight ahead", 0.5f, 145, 0, 162.5f},
        {"above 1: all the way", 3.0f, 215, -1, 145},
        {"below 0: not at all", -0.5f, 215, -1, 215},
        {"no wrapping from near 0", 0.5f, 10, 1, 112.5f},
    };
    CharacterMover* mover = Mover();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mover->RotateSpeed = c.rotateSpeed;
        SetYaw(mover->gameObject(), c.from);
        mover->LerpFaceDirection(c.direction);
        EXPECT_NEAR(Yaw(mover->gameObject()), c.expected, 1e-3f);
        const Vector3 euler = mover->GetComponent<Character>()->CharacterModel->transform().EulerAngles();
        EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
        EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
    }
    for (const int direction : {-1, 0, 1}) {
        mover->ForceFaceDirection(direction);
        EXPECT_NEAR(Yaw(mover->gameObject()), static_cast<float>(180 + 35 * direction), 1e-3f);
    }
}

// A mover without its partners says what is missing once, at its start, and
// then does nothing instead of failing.
TEST_F(CharacterMoverTest, MissingBodyOrCharacterIsReportedAndHarmless)
{
    LogCapture log;
    GameObject* bare = GameObject::Create("Bare");
    CharacterMover* mover = bare->AddComponent<CharacterMover>();
    Tick();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no Rigidbody"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no Character"));
    mover->Move({1, 0}, 1);
    mover->StopMove();
    mover->LerpFaceDirection(1);
    mover->ForceFaceDirection(1);
    mover->SetMoveable(false);

    GameObject* modelless = GameObject::Create("Modelless");
    modelless->AddComponent<Character>();
    modelless->AddComponent<Rigidbody>();
    modelless->AddComponent<CharacterMover>();
    Tick();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no CharacterModel"));
}

// The keyboard mover of test scenes: the raw axes times Speed, each physics step.
TEST_F(CharacterMoverTest, PlayerTestMoveFollowsTheAxes)
{
    GameObject* go = GameObject::Create("Tester");
    go->AddComponent<Rigidbody>();
    go->AddComponent<PlayerTestMove>()->Speed = 4.0f;
    Tick();
    Input::InjectKey(KeyCode::RightArrow, true);
    Input::InjectKey(KeyCode::W, true);
    Tick(10);
    EXPECT_TRUE(Near(go->transform().Position(), {4 * 10 * kFrame, 4 * 10 * kFrame, 0}));
    Input::InjectKey(KeyCode::RightArrow, false);
    Input::InjectKey(KeyCode::LeftArrow, true);
    Input::InjectKey(KeyCode::W, false);
    Tick(5);
    EXPECT_TRUE(Near(go->transform().Position(), {4 * 5 * kFrame, 4 * 10 * kFrame, 0}));
}

TEST(AnimatorTest, ParametersByNameAndPlaybackSpeed)
{
    World world;
    LogCapture log;
    Animator* animator = GameObject::Create("Model")->AddComponent<Animator>();
    EXPECT_FALSE(animator->GetBool("Moving")) << "never set reads false";
    animator->SetBool("Moving", true);
    animator->SetBool("Idle", false);
    animator->SetBool("Moving", true);
    EXPECT_TRUE(animator->GetBool("Moving"));
    EXPECT_FALSE(animator->GetBool("Idle"));
    animator->SetBool("Moving", false);
    EXPECT_FALSE(animator->GetBool("Moving"));

    EXPECT_FALSE(animator->GetTrigger("Attack"));
    animator->SetTrigger("Attack");
    EXPECT_TRUE(animator->GetTrigger("Attack"));
    EXPECT_FALSE(animator->GetBool("Attack")) << "triggers and bools are apart";
    animator->ResetTrigger("Attack");
    EXPECT_FALSE(animator->GetTrigger("Attack"));

    EXPECT_EQ(animator->Speed(), 1.0f);
    animator->SetSpeed(0.0f);
    EXPECT_EQ(animator->Speed(), 0.0f);
    animator->SetSpeed(std::nanf(""));
    EXPECT_EQ(animator->Speed(), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not finite"));
}

} // namespace
} // namespace game::movetest
