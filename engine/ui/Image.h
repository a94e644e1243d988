#pragma once

// A filled shape covering its element's rectangle: panels, buttons, bars,
// icons, touch areas (an image with a clear colour still takes touches).
//
// In data: { "type": "Image", "Color": [0.2, 0.2, 0.3, 0.9], "RaycastTarget": true,
//            "Sprite": { "Name": "Coin", "Shape": "Circle", "Color": [1, 0.85, 0.2, 1] } }
//
// Its material (optional) picks how it draws: the standard shader fills the
// shape; the circle wipe covers the screen around a clear circle (Material.h),
// in the image's colour.

#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image final : public Graphic {
    ENGINE_COMPONENT(Image)
    Image() = default;

    const engine::Sprite& GetSprite() const { return sprite_; }
    void SetSprite(const engine::Sprite& s) { sprite_ = s; }
    engine::Material& material() { return material_; }
    const engine::Material& material() const { return material_; }

    void DrawUI(UIDrawArgs& args) override;

    template <class V>
    void Fields(V& v)
    {
        Graphic::Fields(v);
        v("Sprite", sprite_);
        v("Material", material_);
    }

private:
    void DrawWipe(UIDrawArgs& args, Color color) const;

    engine::Sprite sprite_;
    engine::Material material_;
};

} // namespace engine
