#pragma once

// Tints a bullet's trails and particles like ShaderController does, and
// switches on child effects after their delays: each entry of toggleInfos comes
// on once, in the first frame in which the game time counted since the
// setter's first frame has reached its Delay. Nothing switches them off.

#include <vector>

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/FieldRules.h"
#include "engine/core/BlockAllocator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Common.h"
#include "game/Utils/IColorSetter.h"
#include "game/Utils/ShaderController.h"

namespace game {

struct EffectToogleInfos {
    Ref<GameObject> ObjectToEnable;
    float Delay = 0.0f;

    template <class V>
    void Fields(V& v)
    {
        v("ObjectToEnable", ObjectToEnable);
        v("Delay", Delay, Ranges::Delay);
    }
};

class TrailSetter final : public Behaviour, public IColorSetter {
    ENGINE_COMPONENT(TrailSetter)
    TrailSetter() = default;
    // A copy keeps the settings, not which entries have come on.
    TrailSetter(const TrailSetter& other);
    TrailSetter& operator=(const TrailSetter&) = delete;

    // Pooled like ShaderController's: every bullet with a trail copies them.
    std::vector<ShaderInfos, BlockAllocator<ShaderInfos>> trailInfos;
    std::vector<Ref<ParticleSystem>, BlockAllocator<Ref<ParticleSystem>>> particles;
    std::vector<EffectToogleInfos, BlockAllocator<EffectToogleInfos>> toggleInfos;
    float TimeCounter = 0.0f;
    bool IsEnabled = false;

    void SetColor(Color color) override;

    template <class V>
    void Fields(V& v)
    {
        v("trailInfos", trailInfos);
        v("particles", particles);
        v("toggleInfos", toggleInfos);
        v("TimeCounter", TimeCounter);
        v("IsEnabled", IsEnabled);
    }

protected:
    void Update() override;

private:
    // One flag per toggleInfos entry: already switched on.
    std::vector<bool> switchedOn_;
};

} // namespace game
