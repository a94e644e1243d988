#pragma once

// The game's two shared lines: one circle (every circle rail draws into the
// circle line set up last) and one polyline. Both do nothing until set up.

#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/Common.h"

namespace game {

class DrawLine {
public:
    static constexpr int CirclePointCount = 360;
    static constexpr float LineWidth = 0.04f;

    static Ref<LineRenderer> lineCircleRenderer;
    static Ref<LineRenderer> lineStraightRenderer;

    // 360 points, width 0.04 at both ends, closed, drawn with `mat`.
    static void InitLineCircleRender(LineRenderer* curLineCircleRenderer, const Material& mat);
    // Point i at angle i degrees on the circle around the centre, in the z = 0 plane.
    static void DrawCircle(const Transform& center, float radius);

    // Width 0.04 at both ends, open, drawn with `mat`.
    static void InitLineStraightRender(LineRenderer* line, const Material& mat);
    // One point per transform, at its world position, in list order; unset entries are skipped.
    static void DrawStraight(std::span<const Ref<Transform>> points);
    static void DrawStraight(std::span<Transform* const> points);
};

} // namespace game
