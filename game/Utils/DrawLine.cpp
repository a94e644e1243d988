/*
 * Draws a circle and an open line through two shared line renderers. An Init call stores a
 * renderer and sets its width, looping and material; the Draw calls then replace only the points.
 * Drawing does nothing while the matching reference is empty, so Init has to come first, and a
 * later Init redirects the drawing to another renderer.
 */
#include "game/Utils/DrawLine.h"

#include <array>
#include <cmath>

namespace game {

Ref<LineRenderer> DrawLine::lineCircleRenderer;
Ref<LineRenderer> DrawLine::lineStraightRenderer;

namespace {

void SetUp(LineRenderer& line, const Material& mat, bool loop)
{
    line.SetStartWidth(DrawLine::LineWidth);
    line.SetEndWidth(DrawLine::LineWidth);
    line.SetLoop(loop);
    line.SetMaterial(mat);
}

} // namespace

void DrawLine::InitLineCircleRender(LineRenderer* curLineCircleRenderer, const Material& mat)
{
    // Stored before the null check, so passing null drops the old renderer and turns DrawCircle
    // off.
    lineCircleRenderer = curLineCircleRenderer;
    if (curLineCircleRenderer == nullptr) {
        return;
    }
    curLineCircleRenderer->SetPositionCount(CirclePointCount);
    SetUp(*curLineCircleRenderer, mat, true);
}

void DrawLine::DrawCircle(const Transform& center, float radius)
{
    LineRenderer* line = lineCircleRenderer.Get();
    if (line == nullptr) {
        return;
    }
    // Runs every frame for every circle rail: no allocation.
    static std::array<Vector3, CirclePointCount> points;
    // Points are one degree apart: i = 90 lands at (c.x, c.y + radius). The z is 0 whatever the
    // centre's depth. The buffer is shared between calls, so each call must overwrite all of it.
    for (int i = 0; i < CirclePointCount; ++i) {
        const float angle = static_cast<float>(i) * 3.1415927f / 180.0f;
        const Vector3 c = center.Position();
        points[static_cast<std::size_t>(i)] = Vector3(c.x + radius * std::cos(angle), c.y + radius * std::sin(angle), 0.0f);
    }
    line->SetPositions(points);
}

void DrawLine::InitLineStraightRender(LineRenderer* line, const Material& mat)
{
    lineStraightRenderer = line;
    if (line != nullptr) {
        SetUp(*line, mat, false);
    }
}

void DrawLine::DrawStraight(std::span<const Ref<Transform>> points)
{
    LineRenderer* line = lineStraightRenderer.Get();
    if (line == nullptr) {
        return;
    }
    std::vector<Vector3> positions;
    positions.reserve(points.size());
    // Empty references are skipped and the line joins the remaining neighbours: A, empty, C gives
    // one stretch from A to C.
    for (const Ref<Transform>& t : points) {
        if (const Transform* p = t.Get()) {
            positions.push_back(p->Position());
        }
    }
    line->SetPositions(positions);
}

// Follows the same steps as the overload for references, null skipping included, so a change to
// one belongs in both.
void DrawLine::DrawStraight(std::span<Transform* const> points)
{
    LineRenderer* line = lineStraightRenderer.Get();
    if (line == nullptr) {
        return;
    }
    std::vector<Vector3> positions;
    positions.reserve(points.size());
    for (const Transform* p : points) {
        if (p != nullptr) {
            positions.push_back(p->Position());
        }
    }
    line->SetPositions(positions);
}

} // namespace game
