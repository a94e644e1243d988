#pragma once

// A flat shape centred on its object, turned and scaled with it: what stands in for a
// sprite or a model. Size is in world units (a circle's diameter) before the object's scale.
// The fill colour is the material's draw colour with `color` multiplying the base.
// Optionally the shape is drawn with a glow behind it (the same shape GlowScale times as big,
// in GlowColor) and an outline (OutlineWidth world units all round, in OutlineColor), so it
// reads against any ground; both keep their own colours whatever tints the fill.

#include "engine/assets/FieldRules.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"

namespace engine {

class ShapeRenderer : public Renderer {
public:
    engine::Shape GetShape() const { return shape_; }
    void SetShape(engine::Shape s) { shape_ = s; }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 s) { size_ = s; }
    Color OutlineColor() const { return outlineColor_; }
    float OutlineWidth() const { return outlineWidth_; }
    void SetOutline(Color c, float width) { outlineColor_ = c, outlineWidth_ = width; }
    Color GlowColor() const { return glowColor_; }
    float GlowScale() const { return glowScale_; }
    void SetGlow(Color c, float scale) { glowColor_ = c, glowScale_ = scale; }

    void Draw(RenderFrame& frame) override;

    template <class V>
    void Fields(V& v)
    {
        Renderer::Fields(v);
        v("Shape", shape_);
        v("Color", color_);
        v("Size", size_);
        v("OutlineColor", outlineColor_);
        v("OutlineWidth", outlineWidth_, AtLeast(0), AtMost(10));
        v("GlowColor", glowColor_);
        v("GlowScale", glowScale_, AtLeast(0), AtMost(10));
    }

protected:
    ShapeRenderer() = default;
    ShapeRenderer(const ShapeRenderer&) = default;
    ShapeRenderer& operator=(const ShapeRenderer&) = default;

private:
    engine::Shape shape_ = engine::Shape::Circle;
    Color color_ = Color::White();
    Vector2 size_ = Vector2::One();
    engine::Color outlineColor_ = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    float outlineWidth_ = 0.0f;
    engine::Color glowColor_ = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    float glowScale_ = 0.0f;
};

// A 2D figure (icons, pickups, the player's marker).
class SpriteRenderer final : public ShapeRenderer {
    ENGINE_COMPONENT(SpriteRenderer)
    SpriteRenderer() = default;
};

// A model: the same figure, usually tinted through its material's named properties
// ("_EmissionColor", "_OnHit") by the game code.
class MeshRenderer final : public ShapeRenderer {
    ENGINE_COMPONENT(MeshRenderer)
    MeshRenderer() = default;
};

} // namespace engine
