#pragma once

// On explosion templates, next to their DMG: the explosion sounds on its first
// frame and can deal damage for ExpTime seconds of game time, after which its
// DMG is removed. The object and its visuals stay until the template removes
// them (a SelfDestruct, say).
//
//     { "type": "Exp", "ExpTime": 0.2, "ExpSFX": "Explosion" }

#include "engine/assets/Serialize.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipCodec.h"
#include "engine/core/Behaviour.h"
#include "game/Common.h"

namespace game {

class Exp : public Behaviour {
    ENGINE_COMPONENT(Exp)
public:
    // Seconds the explosion can deal damage.
    float ExpTime = 0.2f;
    const AudioClip* ExpSFX = nullptr;

    template <class V>
    void Fields(V& v)
    {
        v("ExpTime", ExpTime, Above(0));
        v("ExpSFX", ExpSFX);
    }

protected:
    void Start() override;
};

} // namespace game
