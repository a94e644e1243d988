#pragma once

// The front the rest of the game calls to play a sound effect: it hands the
// clip to the scene's audio manager and never asks for the repeat cut-off.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/Common.h"

namespace game {

class AudioToolKit {
public:
    AudioToolKit() = delete;

    // Without a clip, or without a reachable audio manager, nothing plays.
    static void Play(const AudioClip* audioclip, float VolumeMul);
    // Plays when a draw from [0, 1] is below Possibility (so 0 never plays);
    // no draw is made without a clip.
    static void PlayWithPossibility(const AudioClip* audioclip, float VolumeMul, float Possibility);
    // Plays one clip of the list, each equally likely; an empty list plays nothing.
    static void RandomPlay(const std::vector<const AudioClip*>& audioclips, float VolumeMul);
};

} // namespace game
