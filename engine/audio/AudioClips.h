#pragma once

// The clip library: every sound the game can play, found by name. The
// built-in sound bank is synthesised the first time the library is used, so
// assets can name clips whatever order start-up runs in.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClips {
public:
    // The clip of that name, or null when there is none. The pointer stays
    // valid until the program ends.
    static const AudioClip* Get(std::string_view name);
    static bool Has(std::string_view name) { return Get(name) != nullptr; }
    // Adds a clip; a clip of the same name already there is kept and the new one
    // refused with an error line. Returns the stored clip, or null when refused.
    static const AudioClip* Add(AudioClip clip);
    // Every clip name, sorted.
    static std::vector<std::string> Names();
};

} // namespace engine
