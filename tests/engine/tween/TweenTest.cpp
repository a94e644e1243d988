/*
 * Runs tweens through a World one Tick at a time and compares the transform, colour or recorded
 * values with exact figures after each step. Starting a tween returns a handle, which IsActive and
 * Kill take later. Callbacks capture locals by reference, so they write straight into the
 * variables that the expectations read. Each test builds its own World before creating objects in
 * it.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// Quarter-second frames keep the clock exact.
constexpr float kFrame = 0.25f;
// A straight line from (0, 0) to (1, 1), so a quarter of the duration gives a quarter of the way.
const Curve kLinear = Curve::Linear(0, 0, 1, 1);

TEST(TweenTest, MoveStartsAtOnceStepsEachFrameAndEndsExactlyBeforeItsCallback)
{
    World world;
    GameObject* coin = GameObject::Create("Coin");
    std::vector<Vector3> atCallback;
    const TweenHandle h = Tween::Move(coin->transform(), {0, 0, 0}, {8, 4, 0}, 1.0f, kLinear,
                                      [&] { atCallback.push_back(coin->transform().Position()); });
    // The start value is written inside the Move call, before any Tick.
    EXPECT_EQ(coin->transform().Position(), Vector3(0, 0, 0));
    world.Tick(kFrame); // the runner starts; the tween advances from this frame on
    EXPECT_EQ(coin->transform().Position(), Vector3(2, 1, 0));
    world.Tick(kFrame);
    EXPECT_EQ(coin->transform().Position(), Vector3(4, 2, 0));
    world.Tick(kFrame);
    EXPECT_TRUE(atCallback.empty());
    EXPECT_TRUE(Tween::IsActive(h));
    world.Tick(kFrame);
    // The callback reads the position itself, so this entry shows that the end value was written
    // before the callback ran.
    EXPECT_EQ(atCallback, (std::vector<Vector3>{{8, 4, 0}}));
    EXPECT_FALSE(Tween::IsActive(h));
    world.Tick(kFrame);
    EXPECT_EQ(atCallback.size(), 1u);
}

TEST(TweenTest, TimeScaleZeroHoldsItAndAnInactiveObjectPausesIt)
{
    World world;
    GameObject* box = GameObject::Create("Box");
    Tween::LocalMove(box->transform(), {0, 0, 0}, {4, 0, 0}, 1.0f, kLinear);
    world.Tick(kFrame);
    Time::SetTimeScale(0.0f);
    world.Tick(kFrame);
    world.Tick(kFrame);
    // Only the first frame counted: 0.25 of the way to 4 is 1, and the two frames at scale zero
    // added nothing.
    EXPECT_EQ(box->transform().LocalPosition(), Vector3(1, 0, 0));
    Time::SetTimeScale(1.0f);
    box->SetActive(false);
    world.Tick(kFrame);
    box->SetActive(true);
    world.Tick(kFrame);
    // The inactive frame is neither counted nor caught up later, so one active frame moves x from
    // 1 to 2.
    EXPECT_EQ(box->transform().LocalPosition(), Vector3(2, 0, 0));
}

TEST(TweenTest, EndsWithItsTargetWithoutCallingBack)
{
    World world;
    GameObject* star = GameObject::Create("Star");
    bool called = false;
    const TweenHandle h = Tween::Scale(star->transform(), Vector3::Zero(), Vector3::One(), 1.0f, kLinear,
                                       [&] { called = true; });
    world.Tick(kFrame);
    Destroy(star); // takes effect at the end of the next frame

    world.Tick(kFrame);
    world.Tick(kFrame);
    EXPECT_FALSE(called);
    // Only 0.75 s of the 1 s has been ticked, so the tween ended because its target went, not
    // because its time ran out.
    EXPECT_FALSE(Tween::IsActive(h));
}

TEST(TweenTest, FadeColoursAGraphicAndKillCanCompleteIt)
{
    World world;
    Image* image = GameObject::Create("Flash")->AddComponent<Image>();
    bool done = false;
    const TweenHandle h = Tween::Fade(*image, Color(1, 1, 1, 1), Color(1, 0, 0, 0), 1.0f, kLinear, [&] { done = true; });
    world.Tick(kFrame);
    world.Tick(kFrame);
    EXPECT_EQ(image->GetColor(), Color(1, 0.5f, 0.5f, 0.5f));
    // Passing true writes the end colour and runs the callback inside Kill, with no further Tick.
    Tween::Kill(h, true);
    EXPECT_TRUE(done);
    EXPECT_EQ(image->GetColor(), Color(1, 0, 0, 0));
}

TEST(TweenTest, ZeroDurationEndsInsideTheCallAndLoopsRepeatTheCurve)
{
    World world;
    GameObject* go = GameObject::Create("Go");
    bool done = false;
    Tween::Move(go->transform(), {0, 0, 0}, {3, 0, 0}, 0.0f, kLinear, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(go->transform().Position(), Vector3(3, 0, 0));

    // A ping-pong curve over two loops goes out and comes back.
    Curve there = kLinear;
    there.postWrap = Curve::WrapMode::PingPong;
    std::vector<float> values;
    TweenSpec spec;
    spec.duration = 0.5f;
    spec.curve = there;
    spec.loops = 2;
    spec.apply = [&](float v) { values.push_back(v); };
    Tween::Run(*go, spec);
    for (int i = 0; i < 5; ++i) world.Tick(kFrame);
    // Each frame is half of a 0.5 s loop, so the samples lie at curve times 0, 0.5, 1, 1.5 and 2;
    // past 1 the ping-pong wrap mirrors the time.
    EXPECT_EQ(values, (std::vector<float>{0.0f, 0.5f, 1.0f, 0.5f, 0.0f}));
}

TEST(TweenTest, APlayerSetUpOnATemplatePlaysItsTween)
{
    World world;
    GameObject* go = GameObject::Create("Damage");
    TweenPlayer* pop = go->AddComponent<TweenPlayer>();
    pop->Kind = TweenKind::Scale;
    pop->From = {0.5f, 0.5f, 1};
    pop->To = {1.5f, 1.5f, 1};
    pop->Duration = 0.5f;
    pop->Play();
    EXPECT_TRUE(pop->IsPlaying());
    EXPECT_EQ(go->transform().LocalScale(), Vector3(0.5f, 0.5f, 1));
    world.Tick(kFrame);
    // Half of the 0.5 s has passed, so each axis is midway: 0.5 to 1.5 gives 1.
    EXPECT_EQ(go->transform().LocalScale(), Vector3(1, 1, 1));
    world.Tick(kFrame);
    EXPECT_FALSE(pop->IsPlaying());

    // A colour tween needs a graphic to colour.
    pop->Kind = TweenKind::Color;
    LogCapture capture;
    pop->Play();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "needs a Graphic"));
}

} // namespace
} // namespace engine
