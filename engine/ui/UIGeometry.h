#pragma once

// Plain geometry of the UI: a rectangle in an element's own space and the
// affine map from that space to the screen. UI transforms are affine and the
// view looks straight down z, so three points pin the whole map.

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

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

// An element's own space in its canvas's: p -> origin + x * p.x + y * p.y + z * p.z.
// Built down the tree, each child's from its parent's, so placing an element
// costs one step whatever its depth.
struct UISpace {
    Vector3 origin;
    Vector3 x{1.0f, 0.0f, 0.0f};
    Vector3 y{0.0f, 1.0f, 0.0f};
    Vector3 z{0.0f, 0.0f, 1.0f};

    Vector3 Apply(Vector3 v) const { return x * v.x + y * v.y + z * v.z; }
    // The space of a child at this local placement.
    UISpace Child(Vector3 position, Quaternion rotation, Vector3 scale) const
    {
        UISpace child;
        child.origin = origin + Apply(position);
        child.x = Apply(rotation * Vector3{scale.x, 0.0f, 0.0f});
        child.y = Apply(rotation * Vector3{0.0f, scale.y, 0.0f});
        child.z = Apply(rotation * Vector3{0.0f, 0.0f, scale.z});
        return child;
    }
};

} // namespace engine
