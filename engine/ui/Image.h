#pragma once

// A filled shape covering its element's rectangle: panels, buttons, bars,
// icons, touch areas (an image with a clear colour still takes touches).
//
// In data: { "type": "Image", "Color": [0.2, 0.2, 0.3, 0.9], "RaycastTarget": true,
//            "Sprite": { "Name": "Coin", "Shape": "Circle", "Color": [1, 0.85, 0.2, 1] } }

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image final : public Graphic {
    ENGINE_COMPONENT(Image)
    Image() = default;

    const engine::Sprite& GetSprite() const { return sprite_; }
    void SetSprite(const engine::Sprite& s) { sprite_ = s; }

    void DrawUI(UIDrawArgs& args) override;

    template <class V>
    void Fields(V& v)
    {
        Graphic::Fields(v);
        v("Sprite", sprite_);
    }

private:
    engine::Sprite sprite_;
};

} // namespace engine
