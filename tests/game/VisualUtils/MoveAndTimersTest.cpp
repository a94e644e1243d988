/*
 * Follows moves and timed removal on the game clock. DoMove adds a component that sets the
 * position once inside the call and then in each frame. At the end it runs the callback, snaps to
 * the target and removes itself, in that order. An inactive object or a stopped clock changes
 * this, and the tests pin down how.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "game/Utils/DoUtils.h"
#include "game/Utils/MoveAnimation.h"
#include "game/Utils/SelfDestruct.h"

namespace game {
namespace {

// Quarter-second frames keep the game clock exact.
constexpr float kQuarter = 0.25f;
// With this curve the share of time passed equals the share of the way covered.
const Curve kLinear = Curve::Linear(0, 0, 1, 1);

TEST(DoMove, HalfwayAtHalfTimeThenCallbackThenSnapThenRemoval)
{
    World world;
    GameObject* box = GameObject::Create("Box");
    world.Tick(kQuarter);
    // Stores a position per call, so the test sees both how often the callback ran and where the
    // box was then.
    std::vector<Vector3> atCallback;
    MoveAnimation* move = DoUtils::DoMove(box->transform(), {0, 0, 0}, {10, 0, 0}, kLinear, 1.0f,
                                          [&] { atCallback.push_back(box->transform().Position()); });
    ASSERT_NE(move, nullptr);
    EXPECT_TRUE(move->SelfDestroy);
    EXPECT_EQ(box->transform().Position(), Vector3(0, 0, 0)); // the first step runs inside the call

    world.Tick(kQuarter);
    world.Tick(kQuarter);
    EXPECT_EQ(box->transform().Position(), Vector3(5, 0, 0));
    world.Tick(kQuarter);
    EXPECT_TRUE(atCallback.empty());
    world.Tick(kQuarter); // 1 s
    ASSERT_EQ(atCallback.size(), 1u);
    // The last step before the end was at 0.75 s, so the callback still sees 7.5.
    EXPECT_EQ(atCallback[0], Vector3(7.5f, 0, 0)); // called before the snap
    EXPECT_EQ(box->transform().Position(), Vector3(10, 0, 0));
    EXPECT_EQ(box->GetComponent<MoveAnimation>(), nullptr);
    EXPECT_FALSE(box->IsDestroyRequested());
}

TEST(DoMove, OnAnInactiveObjectNothingMovesAndNothingCallsBack)
{
    World world;
    GameObject* box = GameObject::Create("Box");
    box->SetActive(false);
    bool called = false;
    DoUtils::DoMove(box->transform(), {1, 1, 0}, {10, 0, 0}, kLinear, 0.5f, [&] { called = true; });
    EXPECT_NE(box->GetComponent<MoveAnimation>(), nullptr);
    // Two seconds pass, four times the length of the move. Activating the box afterwards does not
    // start the move late.
    for (int i = 0; i < 8; ++i) world.Tick(kQuarter);
    EXPECT_FALSE(called);
    EXPECT_EQ(box->transform().Position(), Vector3(0, 0, 0));
    box->SetActive(true);
    world.Tick(kQuarter);
    EXPECT_FALSE(called);
}

TEST(DoMove, ZeroTimeEndsAtOnceAndAStoppedClockHoldsAMove)
{
    World world;
    GameObject* box = GameObject::Create("Box");
    bool called = false;
    // A length of zero must not be divided by; the callback and the snap both happen inside the
    // call.
    DoUtils::DoMove(box->transform(), {0, 0, 0}, {3, 0, 0}, kLinear, 0.0f, [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(box->transform().Position(), Vector3(3, 0, 0));
    world.Tick(kQuarter);
    EXPECT_EQ(box->GetComponent<MoveAnimation>(), nullptr);

    // A stopped game clock holds a move where it is.
    DoUtils::DoMove(box->transform(), {0, 0, 0}, {4, 0, 0}, kLinear, 1.0f, {});
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 4; ++i) world.Tick(kQuarter);
    EXPECT_EQ(box->transform().Position(), Vector3(0, 0, 0));
    // The time scale is global and has to go back to 1. The four stopped frames count for nothing,
    // so the next one covers a quarter of the way, x = 1.
    Time::SetTimeScale(1.0f);
    world.Tick(kQuarter);
    EXPECT_EQ(box->transform().Position(), Vector3(1, 0, 0));

    // A second move adds a second component; both write the position each frame.
    DoUtils::DoMove(box->transform(), {0, 5, 0}, {0, 5, 0}, kLinear, 1.0f, {});
    EXPECT_EQ(box->GetComponents<MoveAnimation>().size(), 2u);
    // The older move would put the box at (2, 0, 0) in this frame, but its value is overwritten.
    world.Tick(kQuarter);
    EXPECT_EQ(box->transform().Position(), Vector3(0, 5, 0)); // the later started writes last
}

TEST(SelfDestructTest, RemovesItsObjectFourSecondsAfterItsFirstFrame)
{
    World world;
    world.Tick(kQuarter);
    GameObject* left = GameObject::Create("Leftover");
    left->AddComponent<SelfDestruct>();
    // The Ref turns false once the object is gone, where a plain pointer would dangle.
    const Ref<GameObject> ref(left);
    world.Tick(kQuarter); // first frame: t = 0.5
    // The four seconds run from the first frame at 0.5, not from creation at 0.25, so the object
    // is still there at 4.25.
    for (int i = 0; i < 15; ++i) world.Tick(kQuarter); // t = 4.25
    EXPECT_TRUE(ref);
    world.Tick(kQuarter); // t = 4.5
    EXPECT_FALSE(ref);
}

} // namespace
} // namespace game
