// The level's hazards over fixed frames: the turret's Interval (strictly more
// than it, the timer restarting at 0), the stick spawner's drops and its kept
// timer, the stick's fall, the axe's degrees per second, the saw's log line,
// and a stage's looping clip switching a spawner on and off.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/TemplateRef.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/render/AnimationEvents.h"
#include "engine/time/Time.h"
#include "game/Traps/BulletSpawnTrap.h"
#include "game/Traps/BuzzSawTrap.h"
#include "game/Traps/RotateAxeTrap.h"
#include "game/Traps/StickTrap.h"
#include "game/Traps/StickTrapController.h"

namespace game {
namespace {

// The destructor body runs before the members go, so the templates listed in prototypes are freed
// while world still exists. A test that makes a template has to add it to that list itself.
class TrapsTest : public ::testing::Test {
protected:
    TrapsTest()
    {
        // A fixed seed makes the draws from Random repeat from run to run.
        Random::InitState(7);
        // The time scale is static and outlives a test, so it is set back to 1 on the way in and
        // on the way out.
        Time::SetTimeScale(1.0f);
    }
    ~TrapsTest() override
    {
        Time::SetTimeScale(1.0f);
        for (GameObject* p : prototypes) GameObject::DestroyPrototype(p);
    }
    // The default step of 1/60 s has no exact binary form. Tests that compare summed times closely
    // pass 1/64 s, which adds up without rounding.
    void Frames(int n, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < n; ++i) world.Tick(dt);
    }
    std::vector<StickTrap*> Sticks() const { return FindObjectsOfType<StickTrap>(); }

    World world;
    std::vector<GameObject*> prototypes;
};

TEST_F(TrapsTest, TurretFiresOnceMoreThanItsIntervalHasGathered)
{
    struct Case {
        float interval;
        std::vector<int> shotFrames; // within the first 130 frames of 1/60 s
    };
    // With an Interval of 1, sixty frames gather about 1 s, which is not yet more than the
    // Interval, so frame 61 fires. The timer restarts at 0 and needs 61 frames again, giving 122;
    // the next shot would be frame 183, past the 130 run here.
    const Case cases[] = {
        {1.0f, {61, 122}},
        {0.0f, {}}, // every frame: checked below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        BulletSpawnTrap* const trap = GameObject::Create("Turret")->AddComponent<BulletSpawnTrap>();
        trap->Interval = c.interval;
        std::vector<int> shots;
        for (int frame = 1; frame <= 130; ++frame) {
            // At an Interval of 0 the timer reads 0 both before and after a frame, so a drop in
            // its value cannot mark a shot. The test instead asks whether the time gathered with
            // this frame exceeded the Interval and the timer still ended at 0.
            const float before = trap->timeCounter;
            Frames(1);
            // A shot restarts the timer at 0 in the frame it fires.
            if (trap->timeCounter == 0.0f && before + 1.0f / 60.0f > c.interval) shots.push_back(frame);
        }
        if (c.interval == 0.0f) {
            EXPECT_EQ(shots.size(), 130u) << "an interval of 0 fires on every frame with time in it";
        } else {
            EXPECT_EQ(shots, c.shotFrames);
        }
        // For the Interval of 1, eight frames have passed since the shot at 122, so the value held
        // here is about 0.133 rather than 0.
        Time::SetTimeScale(0.0f);
        const float held = trap->timeCounter;
        Frames(10);
        EXPECT_EQ(trap->timeCounter, held) << "at time scale 0 no timer advances";
        Time::SetTimeScale(1.0f);
        // The scale is back at 1 and one more frame runs, so that this turret is gone before the
        // next case makes its own.
        Destroy(&trap->gameObject());
        Frames(1);
    }
}

TEST_F(TrapsTest, StickSpawnerDropsWhileOnAndKeepsItsTimeWhileOff)
{
    GameObject* const stick = GameObject::CreatePrototype("Stick");
    prototypes.push_back(stick);
    stick->AddComponent<StickTrap>()->Speed = 8.0f;

    GameObject* const spawner = GameObject::Create("Dropper");
    spawner->transform().SetPosition({0, 19, 0});
    GameObject* const left = GameObject::Create("L", &spawner->transform());
    left->transform().SetPosition({-10, 19, 0});
    GameObject* const right = GameObject::Create("R", &spawner->transform());
    right->transform().SetPosition({10, 19, 0});
    StickTrapController* const trap = spawner->AddComponent<StickTrapController>();
    trap->Trap = TemplateRef("templates/traps/Stick.json", stick);
    trap->LPoint = &left->transform();
    trap->RPoint = &right->transform();
    trap->Interval = 0.5f;

    // Sums of 1/64 are exact, so 32 frames give exactly 0.5 and the test can tell "more than
    // Interval" from "at least Interval".
    constexpr float dt = 1.0f / 64.0f;
    // A full second is twice the Interval, so a spawner that started switched on would have
    // dropped a stick by now.
    Frames(64, dt);
    EXPECT_TRUE(Sticks().empty()) << "a spawner starts switched off";
    trap->StartSpawn();
    Frames(20, dt); // 0.3125 s gathered
    trap->EndSpawn();
    Frames(64, dt);
    EXPECT_FLOAT_EQ(trap->CurrentTime, 20 * dt) << "switched off, the timer keeps its value";
    // The 20 frames from before the pause count: 20 + 12 = 32 frames make 0.5 s, and the 33rd
    // makes 0.515625 s, which drops the stick.
    trap->StartSpawn();
    Frames(12, dt); // 0.5 s: not yet more than Interval
    EXPECT_TRUE(Sticks().empty());
    Frames(1, dt);
    ASSERT_EQ(Sticks().size(), 1u);
    EXPECT_EQ(trap->CurrentTime, 0.0f);
    StickTrap* const first = Sticks()[0];
    // Read in the frame of the drop, the height is still exactly 19: a new stick has not begun to
    // fall.
    const Vector3 at = first->transform().Position();
    EXPECT_GE(at.x, -10.0f);
    EXPECT_LE(at.x, 10.0f);
    EXPECT_EQ(at.y, 19.0f) << "made at the spawner's own height";
    // It falls Speed units a second, straight down.
    Frames(16, dt);
    // Sixteen frames are 0.25 s, so the stick has fallen 8 * 0.25 = 2 units, to 17. The speed was
    // set on the template, so this also shows that the copy took it over.
    EXPECT_NEAR(first->transform().Position().y, 19.0f - 8.0f * 16 * dt, 1e-4f);
    EXPECT_EQ(first->transform().Position().x, at.x);
    EXPECT_EQ(Sticks().size(), 1u);
    // With the 16 frames above, this makes 33 since the first drop, again one more than the 32
    // that only equal the Interval.
    Frames(17, dt);
    EXPECT_EQ(Sticks().size(), 2u);
}

TEST_F(TrapsTest, StickFallsAlongItsOwnDownAxis)
{
    StickTrap* const stick = GameObject::Create("Stick")->AddComponent<StickTrap>();
    stick->Speed = 4.0f;
    stick->transform().SetRotation(Quaternion::Euler(0, 0, 90)); // its down now points along +x
    // Half a second at 4 units a second moves it 2 units, along x instead of y because of the
    // turn.
    Frames(32, 1.0f / 64.0f);
    EXPECT_NEAR(stick->transform().Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(stick->transform().Position().y, 0.0f, 1e-4f);
}

TEST_F(TrapsTest, AxeTurnsItsDegreesPerSecondWithoutWrapping)
{
    GameObject* const pivot = GameObject::Create("Pivot");
    pivot->transform().SetPosition({3, 1, 0});
    GameObject* const axe = GameObject::Create("Axe", &pivot->transform());
    axe->transform().SetLocalPosition({0, 2, 0});
    RotateAxeTrap* const trap = pivot->AddComponent<RotateAxeTrap>();
    trap->Axe = &axe->transform();
    // Axe is assigned after the component was added, so switching it off and on gives the enable
    // step a run with the axe in place.
    trap->SetEnabled(false);
    trap->SetEnabled(true);
    EXPECT_FLOAT_EQ(trap->Distance, 2.0f) << "recorded when enabled";
    trap->RotateSpeed = 90.0f;
    Frames(64, 1.0f / 64.0f);
    EXPECT_FLOAT_EQ(trap->Angle, 90.0f) << "a quarter circle after one second";
    // A positive turn about z is anticlockwise, so after 90 degrees the axe's up points along -x.
    const Vector3 up = axe->transform().LocalRotation() * Vector3::Up();
    EXPECT_NEAR(up.x, -1.0f, 1e-5f);
    EXPECT_NEAR(up.y, 0.0f, 1e-5f);
    // Four more seconds add 360 degrees; a wrapped angle would read 90 here, the same as before.
    Frames(4 * 64, 1.0f / 64.0f);
    EXPECT_FLOAT_EQ(trap->Angle, 450.0f) << "the angle is not wrapped";
}

TEST_F(TrapsTest, ALoopingClipSwitchesTheSpawnerAndLaunchesTheSaw)
{
    GameObject* const stage = GameObject::Create("Stage");
    TrapController* const trap = stage->AddComponent<TrapController>();
    BuzzSawTrap* const saw = stage->AddComponent<BuzzSawTrap>();
    static_cast<void>(saw);
    AnimationEvents* const clip = stage->AddComponent<AnimationEvents>();
    clip->LoopLength = 2.0f;
    // The events are not listed in time order: the one at 1.0 s comes last, yet it is expected
    // between the other two.
    clip->Events = {{"", 0.5f, "StartSpawn"}, {"", 1.5f, "EndSpawn"}, {"", 1.0f, "Spawn"}};
    LogCapture capture;
    constexpr float dt = 1.0f / 64.0f;
    Frames(1, dt);
    EXPECT_FALSE(trap->Spawning);
    Frames(32, dt); // 0.5 s into the clip
    EXPECT_TRUE(trap->Spawning);
    // Checking that the line is absent first ties its later appearance to the event at 1.0 s.
    EXPECT_FALSE(capture.Contains("Spawn?"));
    Frames(32, dt);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Spawn?")) << "the saw's launch";
    Frames(32, dt);
    EXPECT_FALSE(trap->Spawning);
    Frames(64, dt); // round the loop
    EXPECT_TRUE(trap->Spawning);
}

} // namespace
} // namespace game
