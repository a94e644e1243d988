#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/core/Delegate.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/Characters/EnemyAI.h"
#include "game/Characters/EnemyMover.h"
#include "tests/game/Movement/MovementFixture.h"

namespace game::movetest {
namespace {

// Counts the calls a knock-back hold makes when it ends.
struct FinishCounter {
    int calls = 0;
    void Finish() { ++calls; }
    Delegate<void()> Callback() { return Delegate<void()>(this, &FinishCounter::Finish); }
};

class EnemyMovementTest : public ::testing::Test, public MovementFixture {
protected:
    static Vector3 Velocity(const Component* c) { return c->GetComponent<Rigidbody>()->Velocity(); }
};

// Walking at the player: straight toward it at the processed speed, leaning
// toward yaw 215 when the player is to the left (smaller x), 145 when right.
TEST_F(EnemyMovementTest, MoveToPlayerApproachesAtItsSpeedAndLeansTowardThePlayer)
{
    struct Case {
        const char* name;
        Vector3 from;
        float yaw;
    };
    const Case cases[] = {
        {"from the right", {8, 6, 0}, 215},
        {"from the left", {-8, -6, 0}, 145},
    };
    PlayerMove* player = Player();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyMover* mover = Enemy(c.from, 2.0f);
        mover->SpeedProcessor.AddProcessor(Delegate<float(float)>::FromFunction(+[](float v) { return v * 1.5f; }));
        mover->gameObject().AddComponent<EnemyAI_MoveToPlayer>();
        SetYaw(mover->gameObject(), 180);
        Tick(); // start
        EXPECT_EQ(mover->player.Get(), player->GetComponent<Character>());
        const float d0 = Vector3::Distance(mover->transform().Position(), player->transform().Position());
        Tick(10);
        const float d1 = Vector3::Distance(mover->transform().Position(), player->transform().Position());
        EXPECT_NEAR(d0 - d1, 3.0f * 10 * kFrame, 1e-3f) << "3 units/s: 2 through the chain's x1.5";
        EXPECT_TRUE(Near(Velocity(mover), c.from.Normalized() * -3.0f));
        Tick(40);
        EXPECT_NEAR(Yaw(mover->gameObject()), c.yaw, 0.05f);
        Destroy(&mover->gameObject());
        Tick();
    }
}

// The player is found once: the last Player-team character, never an enemy;
// one set beforehand is kept. Without a player nothing player-relative acts,
// and once the player is gone the walkers keep their last velocity.
TEST_F(EnemyMovementTest, PlayerIsFoundOnceAndItsAbsenceStopsNothing)
{
    EnemyMover* lonely = Enemy({3, 0, 0});
    lonely->gameObject().AddComponent<EnemyAI_MoveToPlayer>();
    Tick(2);
    EXPECT_FALSE(lonely->player);
    EXPECT_EQ(Velocity(lonely), Vector3::Zero());
    lonely->LeavePlayer();
    lonely->LerpLookAtPlayer();
    lonely->NeedToDestroy();
    EXPECT_FALSE(lonely->IsDestroyRequested());

    PlayerMove* player = Player({0, 0, 0});
    Tick();
    EXPECT_FALSE(lonely->player) << "not looked up again";

    // Straight below the walker, like the player: whichever of the two the
    // walker finds, it heads the same way.
    GameObject* decoy = Fighter("Decoy", Character::CharacterTeam::Player, {0, -50, 0});
    EnemyMover* told = Enemy({0, 3, 0});
    told->player = decoy->GetComponent<Character>();
    EnemyMover* walker = Enemy({0, 4, 0});
    walker->gameObject().AddComponent<EnemyAI_MoveToPlayer>();
    Tick();
    EXPECT_EQ(told->player.Get(), decoy->GetComponent<Character>()) << "a player given beforehand stays";
    ASSERT_TRUE(walker->player);
    EXPECT_EQ(walker->player->Team, Character::CharacterTeam::Player);

    walker->player = player->GetComponent<Character>();
    Tick();
    EXPECT_TRUE(Near(Velocity(walker), {0, -2, 0}));
    told->LeavePlayer();
    EXPECT_TRUE(Near(Velocity(told), {0, 2, 0})) << "away from the decoy below";

    Destroy(&player->gameObject());
    Tick(3);
    EXPECT_FALSE(walker->player);
    EXPECT_TRUE(Near(Velocity(walker), {0, -2, 0})) << "the last velocity stays";
    walker->KnockBack({}, 0.1f);
    Tick();
    EXPECT_TRUE(Near(Velocity(walker), {0, -2, 0})) << "a hold without a player leaves the velocity";
}

// A through-mover crosses at its designer speed whatever the chain or the
// freeze say, faces its way, and goes once more than 40 units from the player.
TEST_F(EnemyMovementTest, ThroughMoverCrossesFacesItsWayAndLeavesWhenFar)
{
    Player({0, 0, 0});
    EnemyMover* mover = Enemy({-30, 0, 0}, 5.0f, "Crosser");
    mover->moveToOtherSideDir = {-2, 0, 0};
    mover->SpeedProcessor.AddProcessor(Delegate<float(float)>::FromFunction(+[](float v) { return v * 10; }));
    mover->gameObject().AddComponent<EnemyMove_Through>();
    Tick(); // start; its first step
    mover->AddFreeze();
    Tick(50);
    EXPECT_NEAR(mover->transform().Position().x, -30.0f - 5.0f * 51 * kFrame, 1e-3f) << "5 units/s, frozen or not";
    EXPECT_NEAR(Yaw(mover->gameObject()), 215.0f, 1e-3f);

    const Ref<GameObject> crosser(&mover->gameObject());
    int frames = 0;
    while (crosser && frames < 200) {
        const float x = crosser->transform().Position().x;
        Tick();
        ++frames;
        if (crosser) {
            EXPECT_GE(x, -40.0f - 1e-3f) << "still here only while within 40 units";
        }
    }
    EXPECT_FALSE(crosser);
    EXPECT_LT(frames, 200);

    EnemyMover* right = Enemy({0, 3, 0}, 1.0f, "Right");
    right->moveToOtherSideDir = {0.5f, 0.5f, 0};
    right->gameObject().AddComponent<EnemyMove_Through>();
    EnemyMover* still = Enemy({0, -3, 0}, 1.0f, "Still");
    still->gameObject().AddComponent<EnemyMove_Through>();
    Tick(51);
    EXPECT_TRUE(Near(right->transform().Position(), Vector3(0, 3, 0) + Vector3(1, 1, 0).Normalized() * (51 * kFrame), 1e-3f));
    EXPECT_NEAR(Yaw(right->gameObject()), 145.0f, 1e-3f);
    EXPECT_EQ(still->transform().Position(), Vector3(0, -3, 0)) << "no direction, no move";
}

// A knock-back of 0.2 s holds the velocity at zero on every frame while it
// lasts, with the walking paused, then returns the state to Move.
TEST_F(EnemyMovementTest, KnockBackHoldsStillThenReturnsToMove)
{
    Player({0, 0, 0});
    EnemyMover* mover = Enemy({6, 0, 0});
    EnemyAI_MoveToPlayer* ai = mover->gameObject().AddComponent<EnemyAI_MoveToPlayer>();
    Tick(5);
    ASSERT_TRUE(Near(Velocity(mover), {-2, 0, 0}));
    const Vector3 held = mover->transform().Position();
    const float start = Time::TimeSinceStart();
    ai->ChangeState(EnemyAI::MoveState::KnockBack);
    EXPECT_EQ(ai->CurrentMoveState, EnemyAI::MoveState::KnockBack);
    EXPECT_EQ(Velocity(mover), Vector3::Zero()) << "from the call on";
    EXPECT_FLOAT_EQ(mover->KnockBackDuration, 0.2f);
    for (int frame = 1; frame <= 10; ++frame) {
        SCOPED_TRACE(frame);
        Tick();
        // The tenth frame sits on the boundary, where the clock's rounding decides.
        if (frame < 10) {
            EXPECT_EQ(ai->CurrentMoveState, EnemyAI::MoveState::KnockBack);
        }
        EXPECT_EQ(Velocity(mover), Vector3::Zero());
        EXPECT_EQ(mover->transform().Position(), held);
    }
    EXPECT_NEAR(Time::TimeSinceStart() - start, 0.2f, 1e-4f);
    Tick(2);
    EXPECT_EQ(ai->CurrentMoveState, EnemyAI::MoveState::Move);
    Tick();
    EXPECT_TRUE(Near(Velocity(mover), {-2, 0, 0}));
    EXPECT_LT(mover->transform().Position().x, held.x);
}

// A new hold cancels the running one without its finish call; a running hold
// reads its duration anew each frame; a hold of no length ends at the next
// frame; holds started on the mover leave the behaviour's state alone.
TEST_F(EnemyMovementTest, KnockBackHoldsRestartAndReadTheirDurationLive)
{
    Player({0, 0, 0});
    EnemyMover* mover = Enemy({6, 0, 0});
    EnemyAI_MoveToPlayer* ai = mover->gameObject().AddComponent<EnemyAI_MoveToPlayer>();
    Tick();
    FinishCounter first;
    FinishCounter second;
    mover->KnockBack(first.Callback(), 0.2f);
    Tick(5);
    mover->KnockBack(second.Callback(), 0.2f);
    EXPECT_EQ(ai->CurrentMoveState, EnemyAI::MoveState::Move);
    Tick(5);
    mover->KnockBackDuration = 0.5f; // a hit with knock-back stores its time here
    Tick(10);
    EXPECT_EQ(second.calls, 0) << "0.3 s into a hold stretched to 0.5 s";
    Tick(12);
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);

    FinishCounter instant;
    mover->KnockBack(instant.Callback(), 0.0f);
    EXPECT_EQ(instant.calls, 0);
    Tick();
    EXPECT_EQ(instant.calls, 1);
    mover->KnockBack({}, 0.05f); // no finish call to make
    Tick(4);
    EXPECT_EQ(ai->CurrentMoveState, EnemyAI::MoveState::Move);

    // The behaviour's own hold, cancelled by a direct one, stays in KnockBack:
    // nothing calls its finish.
    ai->ChangeState(EnemyAI::MoveState::KnockBack);
    mover->KnockBack({}, 0.05f);
    Tick(10);
    EXPECT_EQ(ai->CurrentMoveState, EnemyAI::MoveState::KnockBack);
    ai->ChangeState_Move();
    EXPECT_EQ(ai->CurrentMoveState, EnemyAI::MoveState::Move);

    // The behaviour may go before its mover's hold ends.
    ai->ChangeState(EnemyAI::MoveState::KnockBack);
    Destroy(ai);
    Tick(15);
}

} // namespace
} // namespace game::movetest
