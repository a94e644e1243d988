/*
 * Projects the shape's two scaled and rotated axes to pixels, then fills the same shape up to
 * three times around one centre: glow, outline and fill, in that order, so that the fill ends up
 * on top.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/math/Mathf.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/camera/OrthoView.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"

namespace engine {

REGISTER_COMPONENT(SpriteRenderer);
REGISTER_COMPONENT(MeshRenderer);

void ShapeRenderer::Draw(RenderFrame& frame)
{
    const Transform& t = transform();
    const Vector3 scale = t.LossyScale();
    const Quaternion rotation = t.Rotation();
    // The shape's own axes in the world, scaled, seen straight down the z axis.
    const Vector3 ax = rotation * Vector3(size_.x * scale.x, 0.0f, 0.0f);
    const Vector3 ay = rotation * Vector3(0.0f, size_.y * scale.y, 0.0f);
    const Vector2 centre = frame.view.WorldToPixel(t.Position());
    const Vector2 px = frame.view.WorldVectorToPixel(ax.XY());
    const Vector2 py = frame.view.WorldVectorToPixel(ay.XY());
    if (glowScale_ > 0.0f && glowColor_.a > 0.0f) {
        frame.draw.FillShape(shape_, centre, px * glowScale_, py * glowScale_, glowColor_);
    }
    if (outlineWidth_ > 0.0f && outlineColor_.a > 0.0f) {
        // The same width all round, however the shape is stretched.
        const float wx = ax.XY().Magnitude();
        const float wy = ay.XY().Magnitude();
        // Twice the width, since the outline shows on both sides. An unrotated 2 x 1 shape at
        // scale 1 with width 0.1 has grow 0.2, so sx is 1.1 and sy is 1.2, which leaves 0.1 on
        // every side.
        const float grow = 2.0f * outlineWidth_ * Mathf::Max(scale.x, scale.y);
        // An axis of zero length keeps factor 1, which avoids dividing by zero.
        const float sx = wx > 0.0f ? (wx + grow) / wx : 1.0f;
        const float sy = wy > 0.0f ? (wy + grow) / wy : 1.0f;
        frame.draw.FillShape(shape_, centre, px * sx, py * sy, outlineColor_);
    }
    frame.draw.FillShape(shape_, centre, px, py, material().DrawColor(color_));
}

} // namespace engine
