#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioClips.h"
#include "engine/audio/SdlMixerBackend.h"

namespace engine {
namespace {

// SDL's dummy driver opens a device that mixes into nothing, so the mixer path
// (clip to WAV, chunk, channel, volume) runs for real without a sound card.
TEST(SdlMixerBackend, PlaysSynthesisedClipsOnTheDummyDevice)
{
    // Never a real sound card from a test, whatever the caller's environment says.
    const char* const old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    std::unique_ptr<SdlMixerBackend> mixer = SdlMixerBackend::Open(error);
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    if (!mixer) GTEST_SKIP() << "no SDL audio here: " << error;

    const AudioClip& shoot = *AudioClips::Get("Shoot");
    const VoiceId first = mixer->Play(shoot, 0.5f);
    const VoiceId second = mixer->Play(shoot, 2.0f);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    mixer->SetVolume(first, 0.1f);
    mixer->Stop(first);
    mixer->Stop(first);          // a voice already stopped
    mixer->SetVolume(first, 1.0f);
    mixer->Stop(12345);          // a voice never handed out
    EXPECT_EQ(mixer->Play(AudioClip("Empty", {}), 1.0f), 0u);
}

} // namespace
} // namespace engine
