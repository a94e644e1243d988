#pragma once

// Hooks input into the frame: at the input step it drains SDL's events (when
// SDL is running) and starts the frame's input (Input::BeginFrame). Add it to
// the world before the UI system, which routes the pointer events after it.

#include "engine/core/WorldSystem.h"

namespace engine {

class InputSystem final : public WorldSystem {
public:
    // `pollSdl` false leaves SDL's queue alone (input comes only from Inject calls).
    explicit InputSystem(bool pollSdl = true) : pollSdl_(pollSdl) {}

    void Input() override;

private:
    bool pollSdl_ = true;
};

} // namespace engine
