#pragma once

// Tints a bullet's renderers through a named material colour and its particle
// systems through their start colour. Each renderer holds its own material, so
// the bullets sharing a template never share a tint.

#include <span>
#include <string>
#include <vector>

#include "engine/core/BlockAllocator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/Common.h"
#include "game/Utils/IColorSetter.h"

namespace game {

// A renderer and the name of the colour property to set on its material.
struct ShaderInfos {
    Ref<Renderer> renderer;
    std::string ColorStr;

    template <class V>
    void Fields(V& v)
    {
        v("renderer", renderer);
        v("ColorStr", ColorStr);
    }
};

// Sets `color` on every set renderer's property and every set particle
// system's start colour; unset entries are skipped.
void ApplyColor(std::span<const ShaderInfos> infos, std::span<const Ref<ParticleSystem>> particles, Color color);

class ShaderController final : public Behaviour, public IColorSetter {
    ENGINE_COMPONENT(ShaderController)
    ShaderController() = default;

    // Every bullet copies these lists: their buffers are pooled.
    std::vector<ShaderInfos, BlockAllocator<ShaderInfos>> rendererInfos;
    std::vector<Ref<ParticleSystem>, BlockAllocator<Ref<ParticleSystem>>> particles;

    void SetColor(Color color) override;

    template <class V>
    void Fields(V& v)
    {
        v("rendererInfos", rendererInfos);
        v("particles", particles);
    }
};

} // namespace game
