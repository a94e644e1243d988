#pragma once

// The post-processing volume of a camera: the profile applied to the picture
// the camera takes. Only the main camera's volume is drawn.
//
// In a scene, beside the Camera: { "type": "PostProcessVolume", "profile": "profiles/Dusk.json" }

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/render/PostProcessProfile.h"

namespace engine {

class DrawContext;

class PostProcessVolume final : public Behaviour {
    ENGINE_COMPONENT(PostProcessVolume)
    PostProcessVolume() = default;

    AssetRef<PostProcessProfile> profile;

    // Applies the profile to the picture drawn so far (nothing without one).
    void Apply(DrawContext& draw) const;

    template <class V>
    void Fields(V& v)
    {
        v("profile", profile);
    }
};

} // namespace engine
