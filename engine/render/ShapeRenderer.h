#pragma once

// A flat shape centred on its object, turned and scaled with it: what stands in for a
// sprite or a model. Size is in world units (a circle's diameter) before the object's scale.
// The fill colour is the material's draw colour with `color` multiplying the base.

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

    void Draw(RenderFrame& frame) override;

    template <class V>
    void Fields(V& v)
    {
        Renderer::Fields(v);
        v("Shape", shape_);
        v("Color", color_);
        v("Size", size_);
    }

protected:
    ShapeRenderer() = default;
    ShapeRenderer(const ShapeRenderer&) = default;
    ShapeRenderer& operator=(const ShapeRenderer&) = default;

private:
    engine::Shape shape_ = engine::Shape::Circle;
    Color color_ = Color::White();
    Vector2 size_ = Vector2::One();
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
