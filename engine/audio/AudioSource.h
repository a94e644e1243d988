#pragma once

// A sound played from a scene object. Playback is measured on the real
// (unscaled) clock, as sound keeps going while the game is paused: IsPlaying
// is true from Play until the clip's length has passed, the same on every
// backend, so headless runs and tests see what a player would hear.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/assets/FieldRules.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
    ENGINE_COMPONENT(AudioSource)

    AudioSource() = default;
    // A copy starts silent: the voice belongs to the original.
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;

    const AudioClip* Clip() const { return clip_; }
    // Changing the clip stops what is playing.
    void SetClip(const AudioClip* clip);
    float Volume() const { return volume_; }
    // Clamped to [0, 1]; applies to the sound already playing too.
    void SetVolume(float volume);

    // Starts the clip from its beginning (again, if it was playing). Without a
    // clip, or on an inactive object, nothing plays.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // The clip's length in seconds; 0 without a clip.
    float Length() const { return clip_ ? clip_->Length() : 0.0f; }

    template <class V>
    void Fields(V& v)
    {
        v("Clip", clip_);
        v("Volume", volume_, Rule([](float x) { return x >= 0.0f && x <= 1.0f; }, "must be from 0 to 1"));
    }

protected:
    // Disabling or destroying a source silences it.
    void OnDisable() override;
    void OnDestroy() override;

private:
    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    VoiceId voice_ = 0;
    bool playing_ = false;
    float startedAt_ = 0.0f;
};

} // namespace engine
