#pragma once

// Stands in for the sound device in tests: remembers every voice it was asked
// to start, stop or change.

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::testing {

class RecordingAudioBackend final : public AudioBackend {
public:
    struct Voice {
        VoiceId id = 0;
        std::string clip;
        float volume = 0.0f;
        bool stopped = false;
    };

    const char* Name() const override { return "recording"; }
    bool IsSilent() const override { return false; }
    VoiceId Play(const AudioClip& clip, float volume) override
    {
        voices.push_back({static_cast<VoiceId>(voices.size() + 1), clip.Name(), volume, false});
        return voices.back().id;
    }
    void Stop(VoiceId voice) override
    {
        if (Voice* v = Find(voice)) v->stopped = true;
    }
    void SetVolume(VoiceId voice, float volume) override
    {
        if (Voice* v = Find(voice)) v->volume = volume;
    }

    Voice* Find(VoiceId id)
    {
        return id >= 1 && id <= voices.size() ? &voices[id - 1] : nullptr;
    }

    std::vector<Voice> voices;
};

} // namespace engine::testing
