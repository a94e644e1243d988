#pragma once

// Where sound goes. The game never talks to a device directly: sources ask
// the current backend to start a voice and may later stop it or change its
// volume. A backend that cannot play simply returns no voice.

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

// 0 means "no voice"; a backend never hands it out.
using VoiceId = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* Name() const = 0;
    virtual bool IsSilent() const = 0;
    // Starts the clip once at a volume in [0, 1]; 0 when nothing could start.
    virtual VoiceId Play(const AudioClip& clip, float volume) = 0;
    // Both are no-ops for a voice that has ended or was never started.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
};

// For headless runs and CI: accepts everything, plays nothing.
class SilentAudioBackend final : public AudioBackend {
public:
    const char* Name() const override { return "silent"; }
    bool IsSilent() const override { return true; }
    VoiceId Play(const AudioClip&, float) override { return 0; }
    void Stop(VoiceId) override {}
    void SetVolume(VoiceId, float) override {}
};

} // namespace engine
