/*
 * Writes one colour to whichever listed renderers and particle systems resolve; the component's
 * SetColor just passes on its own two lists.
 */
#include "game/Utils/ShaderController.h"

#include "engine/assets/ComponentRegistry.h"

namespace game {

// Spans let owners share this whatever allocator their lists use.
void ApplyColor(std::span<const ShaderInfos> infos, std::span<const Ref<ParticleSystem>> particles, Color color)
{
    for (const ShaderInfos& info : infos) {
        if (Renderer* r = info.renderer.Get()) {
            r->material().SetColor(info.ColorStr, color);
        }
    }
    for (const Ref<ParticleSystem>& ref : particles) {
        if (ParticleSystem* p = ref.Get()) {
            p->SetStartColor(color);
        }
    }
}

void ShaderController::SetColor(Color color) { ApplyColor(rendererInfos, particles, color); }

REGISTER_COMPONENT(ShaderController);

} // namespace game
