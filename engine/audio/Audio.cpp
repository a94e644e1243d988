/*
 * Keeps the program's single backend in a function-local static that is written only through
 * SetBackend. Init, Shutdown and the callers of Backend all meet at that slot, which is filled on
 * first use, so Backend works before Init. A reference from Backend dies at the next swap, so
 * fetch it again after one.
 */
#include "engine/audio/Audio.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend>& Current()
{
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    return backend;
}

bool DummyDriverRequested()
{
    const char* const driver = std::getenv("SDL_AUDIODRIVER");
    // The null test comes first because a string_view must not be built from a null pointer.
    return driver != nullptr && std::string_view(driver) == "dummy";
}

} // namespace

void Audio::Init(bool silent)
{
    if (silent) {
        Log::Info("audio: silent");
        SetBackend(nullptr);
        return;
    }
    if (DummyDriverRequested()) {
        Log::Info("audio: silent (SDL_AUDIODRIVER=dummy)");
        SetBackend(nullptr);
        return;
    }
    // Close any device we hold before opening it again.
    SetBackend(nullptr);
    std::string error;
    std::unique_ptr<SdlMixerBackend> mixer = SdlMixerBackend::Open(error);
    if (!mixer) {
        Log::Warn("audio: cannot open the sound device ({}); playing silently", error);
        // The silent backend was installed above, so returning here leaves it in place.
        return;
    }
    Log::Info("audio: playing through SDL2_mixer");
    SetBackend(std::move(mixer));
}

void Audio::Shutdown()
{
    SetBackend(nullptr);
}

AudioBackend& Audio::Backend()
{
    return *Current();
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend)
{
    // The old backend goes first: a device must be closed before another opens.
    Current().reset();
    Current() = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

} // namespace engine
