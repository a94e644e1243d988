/*
 * Ties one backend voice to a scene object. Play ends the old voice before it checks whether a new
 * one may start, so calling it on a disabled source still cuts the sound.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/Audio.h"
#include "engine/time/Time.h"

namespace engine {

REGISTER_COMPONENT(AudioSource);

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), clip_(other.clip_), volume_(other.volume_)
{
}

void AudioSource::SetClip(const AudioClip* clip)
{
    if (clip == clip_) return;
    Stop();
    clip_ = clip;
}

void AudioSource::SetVolume(float volume)
{
    // std::clamp would let NaN through, so a non-finite volume, infinity included, becomes 0.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (voice_ != 0) Audio::Backend().SetVolume(voice_, volume_);
}

void AudioSource::Play()
{
    Stop();
    if (clip_ == nullptr || !IsActiveAndEnabled()) return;
    voice_ = Audio::Backend().Play(*clip_, volume_);
    // Set even when the backend returned voice 0, so IsPlaying rests on the clock and the clip
    // length, not on the voice.
    playing_ = true;
    startedAt_ = Time::UnscaledTime();
}

void AudioSource::Stop()
{
    if (voice_ != 0) Audio::Backend().Stop(voice_);
    voice_ = 0;
    playing_ = false;
}

bool AudioSource::IsPlaying() const
{
    return playing_ && clip_ != nullptr && Time::UnscaledTime() - startedAt_ < clip_->Length();
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    Stop();
}

} // namespace engine
