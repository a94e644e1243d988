/*
 * Fills a world with one of each standard system in a fixed sequence, ending with the renderer,
 * which takes over the backend.
 */
#include "engine/platform/StandardSystems.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISystem.h"

namespace engine {

RenderSystem& AddStandardSystems(World& world, std::unique_ptr<RenderBackend> backend,
                                 StandardSystemsOptions options)
{
    world.AddSystem(std::make_unique<InputSystem>(options.pollSdlEvents));
    world.AddSystem(std::make_unique<PhysicsSystem>());
    world.AddSystem(std::make_unique<CameraBrain>());
    world.AddSystem(std::make_unique<UISystem>());
    // The world owns the renderer, so the returned reference must not be used after the world lets
    // it go.
    return *world.AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
}

} // namespace engine
