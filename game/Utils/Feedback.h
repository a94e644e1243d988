#pragma once

// What a shot, hit, death or pickup sounds and looks like: a designer record
// of a sound with its volume and a particle effect, played together at a point.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/assets/TemplateRef.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"

namespace game {

struct Feedback {
    const AudioClip* SFX = nullptr;
    float Volume = 1.0f;
    TemplateRef Particles;  // a particle-effect template

    // Plays SFX (at Volume) through the audio toolkit, then makes a copy of
    // Particles at FeedbackPos with no rotation. The copy is left to end itself.
    void PlayFeedback(Vector3 FeedbackPos) const;

    template <class V>
    void Fields(V& v)
    {
        v("SFX", SFX);
        v("Volume", Volume);
        v("Particles", Particles);
    }
};

} // namespace game
