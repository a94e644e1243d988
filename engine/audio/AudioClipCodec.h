#pragma once

// Clips in designer files are named: `"SFX": "Explosion"`, or null for none.
// A name the clip library does not know is an error naming the field.

#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/audio/AudioClip.h"

namespace engine {

template <>
struct JsonCodec<const AudioClip*> {
    static void Read(const Json& json, const AudioClip*& out, ReadContext& context);
    static Json Write(const AudioClip* const& value, WriteContext& context);
};

} // namespace engine
