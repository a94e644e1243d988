/*
 * Turns clip pointers into names and back through the clip library, with JSON null standing for no
 * clip, so no sample data reaches the JSON.
 */
#include "engine/audio/AudioClipCodec.h"

#include <string>

#include "engine/audio/AudioClips.h"

namespace engine {

void JsonCodec<const AudioClip*>::Read(const Json& json, const AudioClip*& out, ReadContext& context)
{
    if (json.is_null()) {
        out = nullptr;
        return;
    }
    if (!json.is_string()) {
        // On this and the other error path `out` keeps its former value; only null or a known name
        // changes it.
        context.Error(Expected("the name of a sound or null", json));
        return;
    }
    const std::string& name = json.get_ref<const std::string&>();
    if (const AudioClip* const clip = AudioClips::Get(name)) {
        out = clip;
        return;
    }
    std::string known;
    for (const std::string& n : AudioClips::Names()) known += (known.empty() ? "" : ", ") + n;
    context.Error("unknown sound " + json.dump() + " (one of " + known + ")");
}

Json JsonCodec<const AudioClip*>::Write(const AudioClip* const& value, WriteContext&)
{
    return value ? Json(value->Name()) : Json(nullptr);
}

} // namespace engine
