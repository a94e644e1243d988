/*
 * Stores a clip's name and samples and derives its length by division: 22050 samples last 0.5
 * seconds.
 */
#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : name_(std::move(name)), samples_(std::move(samples))
{
}

float AudioClip::Length() const
{
    return static_cast<float>(samples_.size()) / static_cast<float>(SampleRate);
}

} // namespace engine
