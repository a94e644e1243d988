#pragma once
// The systems every running game has, in the order the frame needs them: input first (the UI
// routes the pointer after it), physics (its step runs in the fixed steps), the camera rig before the UI (labels follow the camera's final
// place), then the UI and the picture. The game binary, the end-to-end tests and the benchmarks
// all set a world up through this one call.
#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

class RenderSystem;
class World;

struct StandardSystemsOptions {
    bool pollSdlEvents = false;  // true only for the window: tests and headless runs inject input
};

// Adds the systems to `world` and returns the render system (which owns `backend`; a null
// backend draws nothing).
RenderSystem& AddStandardSystems(World& world, std::unique_ptr<RenderBackend> backend,
                                 StandardSystemsOptions options = {});

} // namespace engine
