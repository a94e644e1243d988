/*
 * Checks the path from a description of notes to a playable sound: Synthesise renders a SynthPatch
 * into an AudioClip, the AudioClips library keeps clips by unique name, and Audio plays them
 * through a backend. The library is shared by the whole program, so clips added by a test stay
 * there for later ones. The backend tests change global state too, and each pairs Audio::Init with
 * Audio::Shutdown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSynth.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// The accepted length in seconds, both ends included. A range leaves room to tune a sound without
// changing the test.
struct ClipCase {
    const char* name;
    float minSeconds;
    float maxSeconds;
};

// Designers name these in assets: a rename or a lost patch breaks their data.
TEST(AudioClips, EveryGameSoundIsSynthesisedWithItsNameAndLength)
{
    const ClipCase cases[] = {
        {"Shoot", 0.05f, 0.2f},      {"EnemyShoot", 0.05f, 0.2f}, {"Laser", 0.1f, 0.5f},
        {"Hit", 0.03f, 0.2f},        {"PlayerHurt", 0.1f, 0.4f},  {"Explosion", 0.3f, 1.0f},
        {"EnemyDeath", 0.1f, 0.5f},  {"Pickup", 0.05f, 0.3f},     {"Coin", 0.1f, 0.4f},
        {"Heal", 0.1f, 0.5f},        {"PowerUp", 0.1f, 0.5f},     {"Click", 0.01f, 0.1f},
        {"LevelUp", 0.2f, 0.6f},     {"Win", 0.4f, 1.2f},         {"Lose", 0.4f, 1.2f},
    };
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioClip* const clip = AudioClips::Get(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), c.name);
        EXPECT_GE(clip->Length(), c.minSeconds);
        EXPECT_LE(clip->Length(), c.maxSeconds);
        EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(clip->SampleCount()) / AudioClip::SampleRate);
        int peak = 0;
        // Samples are widened to int first, so -32768 gets the magnitude 32768, which does not fit
        // in 16 bits.
        for (const int16_t s : clip->Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 1000) << "the clip is (nearly) silent";
        // Notes fade out, so a clip never ends on a click.
        EXPECT_LT(std::abs(static_cast<int>(clip->Samples().back())), 200);
    }
    // The table above is a fixed list, so this goes the other way and checks that each patch of
    // the sound bank reached the library.
    const std::vector<std::string> names = AudioClips::Names();
    for (const SynthPatch& patch : DefaultSoundBank())
        EXPECT_NE(std::find(names.begin(), names.end(), patch.name), names.end()) << patch.name;
}

TEST(AudioClips, LookupIsStableAndUnknownNamesAreAbsent)
{
    // Equal pointers, not just equal names: the same name always gives the same clip, whether
    // passed as a literal or a std::string. Names are case-sensitive.
    EXPECT_EQ(AudioClips::Get("Shoot"), AudioClips::Get(std::string("Shoot")));
    EXPECT_EQ(AudioClips::Get("shoot"), nullptr);
    EXPECT_EQ(AudioClips::Get(""), nullptr);
}

TEST(AudioClips, AddRefusesDuplicatesAndNamelessClips)
{
    LogCapture log;
    const AudioClip* const original = AudioClips::Get("Coin");
    EXPECT_EQ(AudioClips::Add(AudioClip("Coin", std::vector<int16_t>(10, 0))), nullptr);
    EXPECT_EQ(AudioClips::Get("Coin"), original);
    EXPECT_EQ(AudioClips::Add(AudioClip("", {})), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);

    static int runs = 0;  // the library lives as long as the program, repeated runs included
    // The counter gives TestBeep0, TestBeep1 and so on, since adding the same name in a repeated
    // run would be refused as a duplicate.
    const std::string name = "TestBeep" + std::to_string(runs++);
    // 4410 samples last 0.1 seconds at 44100 samples per second.
    const AudioClip* const added = AudioClips::Add(AudioClip(name, std::vector<int16_t>(4410, 100)));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(AudioClips::Get(name), added);
    EXPECT_FLOAT_EQ(added->Length(), 0.1f);
}

TEST(AudioSynth, SameNoisePatchRendersTheSameSamples)
{
    const SynthPatch patch{"Rumble", {SynthNote{Waveform::Noise, 0.05f, 800.0f, 200.0f, 0.8f, 0.0f, 0.0f, 0.01f, 0.5f}}};
    // Renders twice and compares every sample, so noise that carried random state from one call to
    // the next would fail.
    EXPECT_EQ(Synthesise(patch).Samples(), Synthesise(patch).Samples());
}

TEST(AudioSynth, BadNoteLengthsAreSkippedWithAnError)
{
    LogCapture log;
    SynthNote good;
    good.seconds = 0.1f;
    SynthNote zero = good;
    zero.seconds = 0.0f;
    SynthNote negative = good;
    negative.seconds = -1.0f;
    SynthNote notANumber = good;
    // NaN makes every ordered comparison false, so a test such as "seconds <= 0" alone would let
    // it through.
    notANumber.seconds = std::nanf("");
    SynthNote infinite = good;
    infinite.seconds = INFINITY;
    // The good note sits between bad ones, which shows that skipping one does not end the clip:
    // only its 0.1 seconds, 4410 samples, remain, with one error for each of the other four.
    const AudioClip clip = Synthesise({"Broken", {zero, good, negative, notANumber, infinite}});
    EXPECT_EQ(clip.SampleCount(), 4410);
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    EXPECT_TRUE(log.Contains("Broken"));
}

// Tests and CI run with SDL_AUDIODRIVER=dummy: no device may be touched.
TEST(AudioBackendChoice, DummyDriverGivesTheSilentBackend)
{
    const char* const old = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may overwrite the text that getenv points to. After this, the
    // old pointer is only tested for null.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LogCapture log;
    Audio::Init();
    EXPECT_TRUE(Audio::Backend().IsSilent());
    EXPECT_STREQ(Audio::Backend().Name(), "silent");
    EXPECT_TRUE(log.Contains("audio: silent (SDL_AUDIODRIVER=dummy)"));
    EXPECT_EQ(Audio::Backend().Play(*AudioClips::Get("Shoot"), 1.0f), 0u);
    Audio::Shutdown();
    // Unset and empty are different states, so a variable that did not exist before is removed
    // rather than set to "".
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioBackendChoice, AskingForSilenceNeverOpensTheDevice)
{
    Audio::Init(true);
    EXPECT_TRUE(Audio::Backend().IsSilent());
    Audio::Shutdown();
    // Backend() can still be called after Shutdown and gives a silent one.
    EXPECT_TRUE(Audio::Backend().IsSilent());
}

} // namespace
} // namespace engine
