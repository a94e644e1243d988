/*
 * Fills a sprite's shape over the element's rectangle or, with the circle wipe shader, covers the
 * picture around a clear circle. DrawUI picks the path, and both multiply the tinted colour by the
 * sprite's own. The wipe ignores the element's rectangle: it works in picture pixels, with radius
 * and centre read from the material.
 */
#include "engine/ui/Image.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void Image::DrawUI(UIDrawArgs& args)
{
    if (material_.Shader() == MaterialShader::CircleWipe) {
        DrawWipe(args, DrawColor() * sprite_.Color);
        return;
    }
    const UIRect& r = args.rect;
    // Written as negations so that a NaN side is rejected along with zero and negative ones.
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) {
        return;
    }
    const Vector2 centre = args.toPixel.Map(r.Center());
    const Vector2 axisX = args.toPixel.ax * r.width;
    const Vector2 axisY = args.toPixel.ay * r.height;
    args.draw.FillShape(sprite_.Shape, centre, axisX, axisY, DrawColor() * sprite_.Color);
}

void Image::DrawWipe(UIDrawArgs& args, Color color) const
{
    DrawContext& draw = args.draw;
    const float w = static_cast<float>(draw.Width());
    const float h = static_cast<float>(draw.Height());
    const float radius = material_.GetFloat(Material::kDistance);
    const Vector4 at = material_.GetVector(Material::kScreenPosition);
    const Vector2 centre = draw.FromScreen({at.x, at.y});
    if (!(radius > 0.0f)) {
        draw.FillRect(0.0f, 0.0f, w, h, color);
        return;
    }
    // Past the farthest corner nothing is left to cover.
    float outer = 0.0f;
    for (const Vector2 corner : {Vector2{0, 0}, Vector2{w, 0}, Vector2{0, h}, Vector2{w, h}}) {
        outer = std::max(outer, (corner - centre).Magnitude());
    }
    if (radius >= outer) return;
    // The ring's outer edge is 96 straight chords, which dip inside the true circle by about 0.05%
    // of its radius (0.6 px at 1100). The margin keeps the farthest corner covered.
    outer += 2.0f;
    constexpr int kSegments = 96;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2.0f * Mathf::PI * static_cast<float>(i) / kSegments;
        const float a1 = 2.0f * Mathf::PI * static_cast<float>(i + 1) / kSegments;
        const Vector2 d0{std::cos(a0), std::sin(a0)};
        const Vector2 d1{std::cos(a1), std::sin(a1)};
        draw.FillTriangle(centre + d0 * radius, centre + d0 * outer, centre + d1 * outer, color);
        draw.FillTriangle(centre + d0 * radius, centre + d1 * outer, centre + d1 * radius, color);
    }
}

REGISTER_COMPONENT(Image);

} // namespace engine
