#pragma once

// Every sound effect of the game goes through here, one new short-lived
// sound source per clip started. A clip whose name matches the last clip
// started in the same frame is dropped, so a burst of bullets sharing one shot
// sound is heard once instead of stacking into a roar.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/Common.h"
#include "game/Utils/Singleton.h"

namespace game {

class AudioManager : public Singleton<AudioManager> {
    ENGINE_COMPONENT(AudioManager)

    // Master volume of all effects. A manager the singleton makes on its own
    // keeps 0, so it plays everything silently.
    float Volume = 0.0f;
    // The last clip started this frame; forgotten late in every frame.
    std::string PlayedSFXNameThisFrame;
    // Sources started here that may still exist.
    std::vector<Ref<AudioSource>> CurrentAudios;

    // Starts `sfx` at Volume x VolumeMul on a new object that removes itself
    // after the clip's length. Null when there is no clip or the request is
    // dropped as a same-frame repeat. With ForbidRepeat, sources still playing
    // this very clip are removed first.
    AudioSource* PlaySFX(const AudioClip* sfx, float VolumeMul, bool ForbidRepeat);

    template <class V>
    void Fields(V& v)
    {
        v("Volume", Volume);
    }

protected:
    void LateUpdate() override;
};

} // namespace game
