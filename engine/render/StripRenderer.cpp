#include "engine/render/StripRenderer.h"

#include <vector>

#include "engine/camera/OrthoView.h"
#include "engine/math/Mathf.h"
#include "engine/render/DrawContext.h"

namespace engine {

void StripRenderer::DrawStrip(RenderFrame& frame, std::span<const Vector3> points, std::span<const float> along,
                              bool loop) const
{
    if (points.size() < 2 || along.size() != points.size()) {
        return;
    }
    // Drawing happens on one thread, one strip at a time.
    static std::vector<StripPoint> strip;
    strip.clear();
    const float ppu = frame.view.PixelsPerUnit();
    const Color tint = material().DrawColor();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float u = Mathf::Clamp01(along[i]);
        const float width = WidthAt(u) * ppu;
        // A strip thinner than a pixel would vanish; keep hairlines visible.
        const float shown = width > 0.0f ? Mathf::Max(width, 1.0f) : 0.0f;
        strip.push_back({frame.view.WorldToPixel(points[i]), shown, ColorAt(u) * tint});
    }
    frame.draw.Strip(strip, loop);
}

} // namespace engine
