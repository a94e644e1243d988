/*
 * Owns the clips in one name-ordered table, which Get, Add and Names reach through Table. The
 * first such call renders the default sound bank, so built-in names are taken before Add can claim
 * them. Entries are never removed or replaced, which keeps handed-out pointers valid.
 */
#include "engine/audio/AudioClips.h"

#include <map>
#include <memory>
#include <utility>

#include "engine/audio/AudioSynth.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

using ClipTable = std::map<std::string, std::unique_ptr<const AudioClip>, std::less<>>;

ClipTable& Table()
{
    static ClipTable table = [] {
        ClipTable t;
        for (const SynthPatch& patch : DefaultSoundBank())
            t.emplace(patch.name, std::make_unique<const AudioClip>(Synthesise(patch)));
        return t;
    }();
    return table;
}

} // namespace

const AudioClip* AudioClips::Get(std::string_view name)
{
    const ClipTable& table = Table();
    // The table's std::less<> lets a string_view be looked up without building a string.
    const auto it = table.find(name);
    return it == table.end() ? nullptr : it->second.get();
}

const AudioClip* AudioClips::Add(AudioClip clip)
{
    ClipTable& table = Table();
    if (clip.Name().empty()) {
        Log::Error("audio: a clip without a name was refused");
        return nullptr;
    }
    if (table.find(clip.Name()) != table.end()) {
        Log::Error("audio: a clip named \"{}\" already exists; the new one was refused", clip.Name());
        return nullptr;
    }
    // The key is copied out first, because the clip's own name is moved away with it on the next
    // step.
    std::string name = clip.Name();
    auto stored = std::make_unique<const AudioClip>(std::move(clip));
    const AudioClip* const result = stored.get();
    table.emplace(std::move(name), std::move(stored));
    return result;
}

std::vector<std::string> AudioClips::Names()
{
    std::vector<std::string> names;
    for (const auto& entry : Table()) names.push_back(entry.first);
    return names;
}

} // namespace engine
