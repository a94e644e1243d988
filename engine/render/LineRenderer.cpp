/*
 * Stores a polyline's points and, on Draw, turns them into world positions plus a 0 to 1 fraction
 * of the length at each point, which DrawStrip receives. Index and count errors are logged by the
 * setters, while GetPosition returns zero silently.
 */
#include "engine/render/LineRenderer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

REGISTER_COMPONENT(LineRenderer);

void LineRenderer::SetPositionCount(int count)
{
    if (count < 0) {
        Log::Error("LineRenderer on {}: point count {} refused", gameObject().name, count);
        return;
    }
    positions_.resize(static_cast<std::size_t>(count));
}

void LineRenderer::SetPosition(int index, Vector3 position)
{
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer on {}: point {} is outside 0..{}", gameObject().name, index, PositionCount() - 1);
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= PositionCount()) {
        return {};
    }
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions)
{
    positions_.assign(positions.begin(), positions.end());
}

void LineRenderer::Draw(RenderFrame& frame)
{
    const std::size_t n = positions_.size();
    if (n < 2) {
        return;
    }
    // Shared by all line renderers and refilled on each call to reuse their memory, so Draw must
    // not run on two threads at once.
    static std::vector<Vector3> world;
    static std::vector<float> along;
    world.clear();
    along.clear();
    const Transform& t = transform();
    float total = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        world.push_back(useWorldSpace_ ? positions_[i] : t.TransformPoint(positions_[i]));
        if (i > 0) {
            total += Vector3::Distance(world[i - 1], world[i]);
        }
        along.push_back(total);
    }
    // Width and colour run along the line's length, not its point count.
    for (float& a : along) {
        // Points at x = 0, 1 and 4 give 0, 0.25 and 1. When all points coincide the total is 0,
        // and the test avoids dividing by it. A loop's closing segment is not counted.
        a = total > 0.0f ? a / total : 0.0f;
    }
    DrawStrip(frame, world, along, loop_);
}

} // namespace engine
