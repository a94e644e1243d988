#pragma once

// A sound effect held in memory: mono signed 16-bit PCM at one fixed rate.
// Clips are made once (synthesised at start-up), shared read-only and never
// freed while the program runs, so holding `const AudioClip*` is safe.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int SampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string name, std::vector<int16_t> samples);

    const std::string& Name() const { return name_; }
    const std::vector<int16_t>& Samples() const { return samples_; }
    int SampleCount() const { return static_cast<int>(samples_.size()); }
    // Seconds of sound; 0 for an empty clip.
    float Length() const;

private:
    std::string name_;
    std::vector<int16_t> samples_;
};

} // namespace engine
