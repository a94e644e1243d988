#pragma once

// Something drawn on a canvas: a colour, whether it takes touches, and a tint
// that buttons and toggles set to show their pressed and disabled looks (it
// multiplies the colour, so code that sets the colour keeps its own meaning).
//
// Fields in data: "Color": [r, g, b, a], "RaycastTarget": true

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

class DrawContext;
class TextCache;

// What a graphic needs to draw itself.
struct UIDrawArgs {
    DrawContext& draw;
    // The element's own space to picture pixels (top-left origin).
    UIAffine toPixel;
    // The element's rectangle in its own space.
    UIRect rect;
    // Screen pixels per canvas unit.
    float canvasScale = 1.0f;
    // Textures of texts; null when the backend draws no text.
    TextCache* text = nullptr;
};

class Graphic : public Behaviour {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    Color Tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // What is drawn: the colour times the tint.
    Color DrawColor() const { return color_ * tint_; }

    virtual void DrawUI(UIDrawArgs& args) = 0;

    template <class V>
    void Fields(V& v)
    {
        v("Color", color_);
        v("RaycastTarget", raycastTarget_);
    }

protected:
    explicit Graphic(bool raycastTarget = true) : raycastTarget_(raycastTarget) {}
    Graphic(const Graphic&) = default;
    Graphic& operator=(const Graphic&) = default;

private:
    Color color_ = Color::White();
    bool raycastTarget_ = true;
    Color tint_ = Color::White();
};

} // namespace engine
