/*
 * Draws a component's flat shape: size, scale and rotation give two world axes, which the frame's
 * view converts to pixels along with the centre, and the draw context fills the result.
 */
#include "engine/render/ShapeRenderer.h"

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
    // XY() drops depth, so tilting foreshortens: a height of 1 turned 60 degrees about x leaves
    // 0.5.
    frame.draw.FillShape(shape_, centre, frame.view.WorldVectorToPixel(ax.XY()),
                         frame.view.WorldVectorToPixel(ay.XY()), material().DrawColor(color_));
}

} // namespace engine
