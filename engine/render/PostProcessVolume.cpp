/*
 * Tints the picture drawn so far with one full-size multiply, then darkens its corners with a ring
 * of gradient triangles that wait in the DrawContext's batch until its next flush.
 */
#include "engine/render/PostProcessVolume.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/render/DrawContext.h"

namespace engine {

REGISTER_COMPONENT(PostProcessVolume);

void PostProcessVolume::Apply(DrawContext& draw) const
{
    const PostProcessProfile* const p = profile.Get();
    if (p == nullptr) return;
    // Must precede the ring: Modulate multiplies everything already drawn, so afterwards it would
    // tint the vignette too.
    draw.Modulate(p->ColorFilter);
    if (!(p->Vignette > 0.0f)) return;
    // A ring from a clear ellipse in the middle out past the corners, shading
    // from clear to the vignette colour.
    const float w = static_cast<float>(draw.Width());
    const float h = static_cast<float>(draw.Height());
    const Vector2 centre{w * 0.5f, h * 0.5f};
    const float outer = std::sqrt(centre.x * centre.x + centre.y * centre.y);
    // At 540 by 960 outer is about 551, so a size of 0.55 starts the shading near 303 pixels; 1
    // leaves the ring no area.
    const float inner = outer * p->VignetteSize;
    Color edge = p->VignetteColor;
    // Replaces the alpha stored in VignetteColor, which has no effect here.
    edge.a = p->Vignette;
    // Keeps the edge's red, green and blue so that only opacity varies across the ring.
    Color clear = edge;
    clear.a = 0.0f;
    constexpr int kSegments = 48;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2.0f * Mathf::PI * static_cast<float>(i) / kSegments;
        const float a1 = 2.0f * Mathf::PI * static_cast<float>(i + 1) / kSegments;
        const Vector2 d0{std::cos(a0), std::sin(a0)};
        const Vector2 d1{std::cos(a1), std::sin(a1)};
        const Vector2 i0 = centre + d0 * inner;
        const Vector2 i1 = centre + d1 * inner;
        const Vector2 o0 = centre + d0 * outer;
        const Vector2 o1 = centre + d1 * outer;
        draw.FillTriangle(i0, o0, o1, clear, edge, edge);
        draw.FillTriangle(i0, o1, i1, clear, edge, clear);
    }
}

} // namespace engine
