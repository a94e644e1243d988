// The wave clock: when a clip's ticks activate (window ends inclusive, one
// activation per interval), when a clip and a wave count as finished (strictly
// after the window's end plus the appear delay), and the enemies a wave makes
// inactive at its start.

#include "game/Managers/EnemySpawnController.h"

#include "engine/time/Time.h"
#include "game/EnemySpawn/WaveClipExecutor.h"
#include "tests/game/EnemySpawn/SpawnFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace game {
namespace {

// A clip whose activations only note the wave-clock time they happen at.
class RecordingClip : public WaveClip {
public:
    // Executors see their clip as const. The const covers the pointer and not the vector behind
    // it, so ActiveEnemy can still append, and the test reads the same list through its own clip.
    std::shared_ptr<std::vector<float>> activations = std::make_shared<std::vector<float>>();
    std::unique_ptr<WaveClipExecutor> CreateWaveClipExecutor() const override;
};

class RecordingExecutor : public WaveClipExecutor {
public:
    explicit RecordingExecutor(const RecordingClip& clip) : WaveClipExecutor(clip), clip_(clip) {}
    // Subtracting StartTime makes the entries count from 0 at each wave's start, wherever the
    // world clock stands by then.
    void ActiveEnemy() override { clip_.activations->push_back(Time::TimeSinceStart() - StartTime); }

private:
    // A plain reference: the clip has to outlive the executor. The fixture's keptClips holds every
    // clip passed to MakeWave for the length of the test.
    const RecordingClip& clip_;
};

// Defined after RecordingExecutor because make_unique needs the complete type, while that class in
// turn needs the complete clip.
std::unique_ptr<WaveClipExecutor> RecordingClip::CreateWaveClipExecutor() const
{
    return std::make_unique<RecordingExecutor>(*this);
}

// Start and end are shares of a 20 second wave: 0.5 is second 10 and 1 is second 20. The interval
// is in seconds.
std::shared_ptr<RecordingClip> Window(float start, float end, float interval)
{
    auto clip = std::make_shared<RecordingClip>();
    clip->name = "Recording";
    clip->StartPercentage = start;
    clip->EndPercentage = end;
    clip->Interval = interval;
    return clip;
}

class SpawnControllerTest : public ::testing::Test, public testing::SpawnFixture {
protected:
    SpawnControllerTest() { Frames(3); } // the wave does not start at clock 0
};

// The next activation is due one interval after the frame that really activated, not on a fixed
// grid. With 0.375 s frames the first frame at or past 10 is 10.125, so the next is due at 15.125.
// The frame at exactly 15 is passed over and 15.375 activates; 20.375 would be next but lies
// outside the window.
TEST_F(SpawnControllerTest, ClipsActivateOnTheFirstFramesOfEachIntervalInsideTheirWindow)
{
    struct Case {
        const char* name;
        float start, end, interval, frame;
        std::vector<float> expected;
    };
    // The first tick is at 0.25, so activations fall on 0.25, 1.25 and so on up to 19.25. That
    // makes 20, since 20.25 is past the window.
    std::vector<float> everySecond;
    for (int i = 0; i < 20; ++i) everySecond.push_back(0.25f + static_cast<float>(i));
    const Case cases[] = {
        {"window 0.5-1, interval 5, frames on 10, 15 and 20", 0.5f, 1.0f, 5.0f, 0.25f, {10.0f, 15.0f, 20.0f}},
        {"window 0.5-1, interval 5, frames past 10 and 15, none on 20", 0.5f, 1.0f, 5.0f, 0.375f, {10.125f, 15.375f}},
        {"defaults: from the first tick, once a second", 0.0f, 1.0f, 1.0f, 0.25f, everySecond},
        {"a single instant window hit by a frame", 0.25f, 0.25f, 1.0f, 0.25f, {5.0f}},
        {"a single instant window between frames", 0.25f, 0.25f, 1.0f, 0.375f, {}},
        {"interval below a frame: every frame of the window", 0.5f, 0.525f, 0.1f, 0.25f, {10.0f, 10.25f, 10.5f}},
        {"window ending before it starts never opens", 0.75f, 0.25f, 1.0f, 0.25f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<RecordingClip> clip = Window(c.start, c.end, c.interval);
        // Each case starts its own wave, which replaces the last executors and restarts the wave
        // clock. Running on to 25 leaves five seconds after the latest window end for a stray
        // activation to show.
        StartWave(MakeWave({clip}));
        while (Elapsed() < 25.0f) Frames(1, c.frame);
        EXPECT_EQ(*clip->activations, c.expected);
    }
}

TEST_F(SpawnControllerTest, AClipIsFinishedStrictlyAfterItsWindowEndPlusTheAppearDelay)
{
    struct Case {
        float end;
        float appearDelay;
        float lastUnfinished; // wave-clock time of the last frame it is not finished
    };
    // The limit is end x 20 plus the delay. For 0.25 and 0.75 that is 5 + 0.75 = 5.75, which a
    // frame hits exactly; the clip still counts as unfinished there and finishes on the frame at
    // 6.
    const Case cases[] = {
        {1.0f, 0.6f, 20.5f},   // 20.6: first frame after is 20.75
        {1.0f, 0.5f, 20.5f},   // exactly 20.5 is not yet past it
        {0.25f, 0.75f, 5.75f}, // exactly 5.75 is not yet past it
        {0.0f, 0.6f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        level->InitEnemyWaitingTime = c.appearDelay;
        StartWave(MakeWave({Window(0.0f, c.end, 1.0f)}));
        const WaveClipExecutor& executor = *Controller().waveClipExecutors.at(0);
        float firstFinished = -1.0f;
        while (firstFinished < 0.0f) {
            Frames(1);
            // With a single clip, the wave's flag has to turn on the same frame as the clip's.
            EXPECT_EQ(executor.SpawnFinished(), Controller().FinishSpawn) << "at " << Elapsed();
            if (executor.SpawnFinished()) firstFinished = Elapsed();
        }
        // An exact float comparison works because sums of 0.25 s frames carry no rounding error at
        // these sizes.
        EXPECT_EQ(firstFinished, c.lastUnfinished + kFrame);
    }
}

TEST_F(SpawnControllerTest, AWaveFinishesOnlyWhenItsLastWindowHasClosed)
{
    const std::shared_ptr<RecordingClip> early = Window(0.0f, 0.25f, 1.0f);
    const std::shared_ptr<RecordingClip> late = Window(0.75f, 1.0f, 1.0f);
    StartWave(MakeWave({early, late}));
    ASSERT_EQ(Controller().waveClipExecutors.size(), 2u);
    const float start = Controller().TimeAfterWaveStart;
    EXPECT_EQ(Controller().waveClipExecutors[0]->StartTime, start) << "every clip shares the wave's start";
    EXPECT_EQ(Controller().waveClipExecutors[1]->StartTime, start);
    EXPECT_EQ(Controller().waveClipExecutors[0]->wave, Controller().CurrentWave);

    while (Elapsed() < 20.5f) {
        Frames(1);
        EXPECT_FALSE(Controller().FinishSpawn) << "at " << Elapsed();
    }
    EXPECT_TRUE(Controller().waveClipExecutors[0]->SpawnFinished()) << "the early clip is long over";
    // Spawn time ends with the window at 20, while the wave stays unfinished until the appear
    // delay has also passed. At 20.5 the controller is between the two.
    EXPECT_TRUE(Controller().IsInSpawnTime() == false);
    Frames(1);
    EXPECT_TRUE(Controller().FinishSpawn);
    // The early window runs to second 5, so it activates at 0.25, 1.25, 2.25, 3.25 and 4.25.
    EXPECT_EQ(early->activations->size(), 5u);
    EXPECT_EQ(late->activations->size(), 6u) << "15 to 20 inclusive";

    // A finished wave is kept but no longer ticked.
    const Wave* finished = Controller().CurrentWave;
    Frames(8);
    EXPECT_EQ(Controller().CurrentWave, finished);
    EXPECT_TRUE(Controller().FinishSpawn);
}

// With no clip to wait for, the wave does not sit out its 20 seconds. The flag still needs one
// tick to turn, because starting a wave only clears it.
TEST_F(SpawnControllerTest, AWaveWithoutClipsFinishesAtItsFirstTick)
{
    StartWave(MakeWave({}));
    EXPECT_FALSE(Controller().FinishSpawn);
    EXPECT_TRUE(Controller().IsInSpawnTime());
    Frames(1);
    EXPECT_TRUE(Controller().FinishSpawn);
}

TEST_F(SpawnControllerTest, TheWaveClockHoldsAtTimeScaleZero)
{
    const std::shared_ptr<RecordingClip> clip = Window(0.0f, 1.0f, 1.0f);
    StartWave(MakeWave({clip}));
    Frames(2);
    ASSERT_EQ(clip->activations->size(), 1u);
    // A wave clock running on real time would pass the whole window during the 400 frames below
    // and finish the wave.
    Time::SetTimeScale(0.0f);
    Frames(400); // 100 real seconds
    EXPECT_EQ(clip->activations->size(), 1u);
    EXPECT_FALSE(Controller().FinishSpawn);
    Time::SetTimeScale(1.0f);
    // The clock resumes from 0.5 and reaches 1.5. The second activation was due at 1.25, one
    // second after the first, so exactly one more is expected.
    Frames(4);
    EXPECT_EQ(clip->activations->size(), 2u);
}

TEST_F(SpawnControllerTest, AllEnemiesOfAWaveAreMadeInactiveIntoThePoolAtItsStart)
{
    // The plain kind makes its enemies and never activates any.
    const auto plain = MakeClip<WaveClip>("Plain", 2, 3, 1);
    // The amounts multiply: the plain clip makes 2 x 3 x 1 = 6 enemies and this one 0 x 4 x 2 = 0,
    // whatever its group sizes.
    const auto silent = MakeClip<WaveClip>("Silent", 0, 4, 2);
    StartWave(MakeWave({plain, silent}));
    ASSERT_EQ(Controller().waveClipExecutors.size(), 2u);
    const WaveClipExecutor& executor = *Controller().waveClipExecutors[0];
    ASSERT_EQ(executor.Enemies.size(), 6u);
    EXPECT_TRUE(Controller().waveClipExecutors[1]->Enemies.empty()) << "a count of 0 makes no enemy";
    ASSERT_EQ(level->EnemiesPool.size(), 6u);
    for (std::size_t i = 0; i < executor.Enemies.size(); ++i) {
        const GameObject* enemy = executor.Enemies[i].Get();
        ASSERT_NE(enemy, nullptr);
        EXPECT_FALSE(enemy->ActiveSelf());
        EXPECT_EQ(level->EnemiesPool[i].Get(), enemy->GetComponent<Character>()) << "queued in making order";
    }

    while (!Controller().FinishSpawn) Frames(1);
    // Runs on past the finish to show that the end of a wave neither activates nor removes the
    // enemies it left waiting.
    Frames(20);
    EXPECT_EQ(executor.Enemies.size(), 6u);
    EXPECT_EQ(level->EnemiesPool.size(), 6u);
    EXPECT_TRUE(level->CurrentEnemies.empty());
}

TEST_F(SpawnControllerTest, TheNextWaveReplacesTheExecutorsAndLeavesUnusedEnemiesInThePool)
{
    StartWave(MakeWave({MakeClip<WaveClip>("First", 1, 1, 2)}));
    while (!Controller().FinishSpawn) Frames(1);
    const auto second = Window(0.0f, 1.0f, 1.0f);
    // Neither of these clips makes enemies, so the 2 found in the pool below (1 x 1 x 2) can only
    // come from the first wave.
    StartWave(MakeWave({second, Window(0.5f, 1.0f, 1.0f)}));
    EXPECT_FALSE(Controller().FinishSpawn);
    EXPECT_EQ(Controller().waveClipExecutors.size(), 2u);
    // No frame has run since StartWave, so the new start time must equal the current clock
    // exactly.
    EXPECT_EQ(Controller().TimeAfterWaveStart, Time::TimeSinceStart());
    EXPECT_EQ(level->EnemiesPool.size(), 2u) << "the first wave's unused enemies stay for the level";
    Frames(1);
    EXPECT_EQ(second->activations->size(), 1u);
}

} // namespace
} // namespace game
