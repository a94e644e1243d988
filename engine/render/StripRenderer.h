#pragma once

// Shared look of lines and trails: a width along the strip (a curve over 0..1 times a
// multiplier, in world units) and a colour fading from the start to the end. On a trail 0 is
// the end at the object and 1 the oldest point; on a line 0 is its first point, 1 its last.

#include <span>

#include "engine/assets/FieldRules.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class StripRenderer : public Renderer {
public:
    float StartWidth() const { return widthCurve_.Evaluate(0.0f); }
    float EndWidth() const { return widthCurve_.Evaluate(1.0f); }
    // Each makes the width a straight line between the two ends.
    void SetStartWidth(float width) { widthCurve_ = Curve::Linear(0.0f, width, 1.0f, EndWidth()); }
    void SetEndWidth(float width) { widthCurve_ = Curve::Linear(0.0f, StartWidth(), 1.0f, width); }
    const Curve& WidthCurve() const { return widthCurve_; }
    void SetWidthCurve(Curve curve) { widthCurve_ = std::move(curve); }
    // Curve::Linear(0, start, 1, end) as the width curve, in the curve's own
    // keys (every bullet trail sets its width so).
    void SetLinearWidth(float start, float end) { widthCurve_.SetLinear(0.0f, start, 1.0f, end); }
    float WidthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float m) { widthMultiplier_ = m; }

    Color StartColor() const { return startColor_; }
    void SetStartColor(Color c) { startColor_ = c; }
    Color EndColor() const { return endColor_; }
    void SetEndColor(Color c) { endColor_ = c; }

    // Width (world units) and colour at a place 0..1 along the strip.
    float WidthAt(float u) const { return widthMultiplier_ * widthCurve_.Evaluate(u); }
    Color ColorAt(float u) const { return Color::Lerp(startColor_, endColor_, u); }

    template <class V>
    void Fields(V& v)
    {
        Renderer::Fields(v);
        v("WidthCurve", widthCurve_);
        v("WidthMultiplier", widthMultiplier_, AtLeast(0));
        v("StartColor", startColor_);
        v("EndColor", endColor_);
    }

protected:
    StripRenderer() = default;
    StripRenderer(const StripRenderer&) = default;
    StripRenderer& operator=(const StripRenderer&) = default;

    // Draws the world points with `along[i]` (0..1) giving each point's place on the strip.
    void DrawStrip(RenderFrame& frame, std::span<const Vector3> points, std::span<const float> along, bool loop) const;

private:
    Curve widthCurve_ = Curve::Constant(0.0f, 1.0f, 1.0f);
    float widthMultiplier_ = 1.0f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
};

} // namespace engine
