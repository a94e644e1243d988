#pragma once

// A polyline through a list of points (world positions, or the object's local ones when
// UseWorldSpace is off), optionally closed into a loop: circle rails, warning lines, beams.

#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/StripRenderer.h"

namespace engine {

class LineRenderer final : public StripRenderer {
    ENGINE_COMPONENT(LineRenderer)
    LineRenderer() = default;

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    // Growing adds points at the origin; a negative count is refused with an error line.
    void SetPositionCount(int count);
    // Out of range: error line, nothing changes.
    void SetPosition(int index, Vector3 position);
    // Out of range: (0, 0, 0).
    Vector3 GetPosition(int index) const;
    // Replaces every point (the count becomes the list's size).
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& Positions() const { return positions_; }

    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

    void Draw(RenderFrame& frame) override;

    template <class V>
    void Fields(V& v)
    {
        StripRenderer::Fields(v);
        v("Positions", positions_);
        v("Loop", loop_);
        v("UseWorldSpace", useWorldSpace_);
    }

private:
    std::vector<Vector3> positions_;
    bool loop_ = false;
    bool useWorldSpace_ = true;
};

} // namespace engine
