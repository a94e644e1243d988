#pragma once

// The one audio backend the program plays through. Until Init runs (and in
// every test) it is the silent backend, so nothing ever needs a device.

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Audio {
public:
    // Chooses the backend once at start-up: silent when `silent` is asked for or
    // SDL_AUDIODRIVER is "dummy"; otherwise the sound device through SDL2_mixer,
    // falling back to silent (with a log line) when the device will not open.
    static void Init(bool silent = false);
    // Closes the device (if open) and goes back to the silent backend.
    static void Shutdown();

    static AudioBackend& Backend();
    // Replaces the backend, e.g. with a recording one in tests; null means silent.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
};

} // namespace engine
