/*
 * Draws the sprite's shape over the element's rectangle, coloured by the graphic's draw colour
 * times the sprite's own.
 */
#include "engine/ui/Image.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/DrawContext.h"

namespace engine {

void Image::DrawUI(UIDrawArgs& args)
{
    const UIRect& r = args.rect;
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) {
        return;
    }
    const Vector2 centre = args.toPixel.Map(r.Center());
    // Full side vectors in pixels, so a rotation or scale in toPixel carries over.
    const Vector2 axisX = args.toPixel.ax * r.width;
    const Vector2 axisY = args.toPixel.ay * r.height;
    args.draw.FillShape(sprite_.Shape, centre, axisX, axisY, DrawColor() * sprite_.Color);
}

REGISTER_COMPONENT(Image);

} // namespace engine
