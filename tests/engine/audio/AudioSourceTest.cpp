/*
 * Drives AudioSource through a RecordingAudioBackend, so a test can read which voices were
 * started, changed or stopped without a sound device. The fixture installs a new backend before
 * each test and shuts Audio down after it; in between, world.Tick moves time on for the sources.
 * Tests check both sides: what the source reports and what reached the backend's voices.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "tests/engine/audio/RecordingAudioBackend.h"

namespace engine {
namespace {

constexpr float Frame = 0.02f;

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto recording = std::make_unique<testing::RecordingAudioBackend>();
        // Taken before the move below, which leaves the unique_ptr empty.
        backend = recording.get();
        Audio::SetBackend(std::move(recording));
        // A clip of exactly 10 frames.
        static const AudioClip* const tenFrames =
            AudioClips::Add(AudioClip("TestTenFrames", std::vector<int16_t>(AudioClip::SampleRate / 5, 1000)));
        // The static above registers the clip once per process, so later tests reuse its pointer.
        // If Add gave null, the clip is looked up by name instead.
        clip = tenFrames ? tenFrames : AudioClips::Get("TestTenFrames");
    }
    void TearDown() override { Audio::Shutdown(); }

    World world;
    testing::RecordingAudioBackend* backend = nullptr;
    const AudioClip* clip = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOnTheRealClockEvenWhilePaused)
{
    AudioSource* const source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(source->Length(), 0.2f);
    world.Tick(Frame);
    source->Play();
    ASSERT_EQ(backend->voices.size(), 1u);
    EXPECT_EQ(backend->voices[0].clip, "TestTenFrames");
    EXPECT_FLOAT_EQ(backend->voices[0].volume, 0.4f);
    EXPECT_TRUE(source->IsPlaying());

    Time::SetTimeScale(0.0f);  // sound does not stop for a pause
    // Nine frames make 0.18 s of the 0.2 s clip. The two ticks after the check reach 0.22 s, so
    // the end does not hang on rounding at exactly 0.2 s.
    for (int i = 0; i < 9; ++i) world.Tick(Frame);
    EXPECT_TRUE(source->IsPlaying());
    world.Tick(Frame);
    world.Tick(Frame);
    EXPECT_FALSE(source->IsPlaying());
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndReachesThePlayingVoice)
{
    AudioSource* const source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    const struct {
        float in;
        // NaN fails every comparison, so a plain min/max clamp could let it through; here it has
        // to become 0.
        float out;
    } cases[] = {{0.5f, 0.5f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {std::nanf(""), 0.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        source->SetVolume(c.in);
        EXPECT_EQ(source->Volume(), c.out) << c.in;
        EXPECT_EQ(backend->voices[0].volume, c.out) << c.in;
    }
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileInactive)
{
    GameObject* const go = GameObject::Create("Speaker");
    AudioSource* const source = go->AddComponent<AudioSource>();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    source->SetClip(clip);
    go->SetActive(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(backend->voices.empty());
}

TEST_F(AudioSourceTest, DestroyingOrSwitchingClipStopsTheSound)
{
    GameObject* const go = GameObject::Create("Speaker");
    AudioSource* const source = go->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();
    source->SetClip(AudioClips::Get("Click"));
    EXPECT_TRUE(backend->voices[0].stopped);
    EXPECT_FALSE(source->IsPlaying());

    // Starts a second voice, voices[1]. Destroy only marks the object, so the tick is needed
    // before the stop can be seen.
    source->Play();
    Destroy(go);
    world.Tick(Frame);
    ASSERT_EQ(backend->voices.size(), 2u);
    EXPECT_TRUE(backend->voices[1].stopped);
}

TEST_F(AudioSourceTest, ACopyKeepsClipAndVolumeButStartsSilent)
{
    GameObject* const go = GameObject::Create("Speaker");
    AudioSource* const source = go->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetVolume(0.3f);
    source->Play();
    AudioSource* const copy = Instantiate(*go)->GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Clip(), clip);
    EXPECT_FLOAT_EQ(copy->Volume(), 0.3f);
    EXPECT_FALSE(copy->IsPlaying());
    // The copy never played, so voices[0] belongs to the original alone.
    Destroy(copy->gameObject());
    world.Tick(Frame);
    EXPECT_FALSE(backend->voices[0].stopped) << "the copy's end must not silence the original";
}

} // namespace
} // namespace engine
