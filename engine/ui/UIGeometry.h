#pragma once

// Plain geometry of the UI: a rectangle in an element's own space and the
// affine map from that space to the screen. UI transforms are affine and the
// view looks straight down z, so three points pin the whole map.

#include <cmath>

#include "engine/math/Vector2.h"

namespace engine {

// x, y: the bottom-left corner relative to the element's pivot.
struct UIRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + 0.5f * width, y + 0.5f * height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// p -> origin + ax * p.x + ay * p.y
struct UIAffine {
    Vector2 origin;
    Vector2 ax{1.0f, 0.0f};
    Vector2 ay{0.0f, 1.0f};

    Vector2 Map(Vector2 p) const { return origin + ax * p.x + ay * p.y; }
    // False when the map is degenerate (an element scaled to nothing).
    bool Unmap(Vector2 q, Vector2& out) const
    {
        const float det = ax.x * ay.y - ax.y * ay.x;
        if (!(std::fabs(det) > 1e-12f) || !std::isfinite(det)) {
            return false;
        }
        const Vector2 d = q - origin;
        out = {(d.x * ay.y - d.y * ay.x) / det, (ax.x * d.y - ax.y * d.x) / det};
        return std::isfinite(out.x) && std::isfinite(out.y);
    }
};

} // namespace engine
