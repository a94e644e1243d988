#pragma once

// Plays clips on the sound device through SDL2_mixer. Each clip becomes a
// mixer chunk the first time it plays and stays cached until the backend goes.

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlMixerBackend final : public AudioBackend {
public:
    // Opens the device; null (with the reason in `error`) when it cannot.
    static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    const char* Name() const override { return "sdl2_mixer"; }
    bool IsSilent() const override { return false; }
    VoiceId Play(const AudioClip& clip, float volume) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;

private:
    struct State;
    explicit SdlMixerBackend(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

} // namespace engine
