#pragma once

// A fading band behind a moving object. The render system samples the object's position late
// in every frame it draws: a point is kept each time the object has moved MinVertexDistance
// since the last one, and dropped once it is older than Time seconds of game time. The band
// runs from the object (start width and colour) to the oldest point (end width and colour).
// Nothing is recorded without a drawing backend.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/assets/FieldRules.h"
#include "engine/core/BlockAllocator.h"
#include "engine/math/Vector3.h"
#include "engine/render/StripRenderer.h"

namespace engine {

class TrailRenderer final : public StripRenderer {
    ENGINE_COMPONENT(TrailRenderer)
    TrailRenderer() = default;
    // A copy starts with no points and off the trail list.
    TrailRenderer(const TrailRenderer& other);
    TrailRenderer& operator=(const TrailRenderer&) = delete;
    ~TrailRenderer() override;

    // Seconds a point stays. 0 or less keeps none.
    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float MinVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
    // While off, no new points are kept; the old ones still age out.
    bool Emitting() const { return emitting_; }
    void SetEmitting(bool on) { emitting_ = on; }

    // Forgets every point (after a jump, so no band is drawn across it).
    void Clear() { points_.clear(); }
    int PositionCount() const { return static_cast<int>(points_.size()); }
    // Oldest first; out of range (0, 0, 0).
    Vector3 GetPosition(int index) const;

    // Keeps the object's position as of game time `now` and drops points older than Time.
    void Sample(float now);

    void Draw(RenderFrame& frame) override;

    // Trails enabled on active objects (the render system samples these).
    static std::span<TrailRenderer* const> EnabledTrails();

    template <class V>
    void Fields(V& v)
    {
        StripRenderer::Fields(v);
        v("Time", time_, AtLeast(0));
        v("MinVertexDistance", minVertexDistance_, AtLeast(0));
        v("Emitting", emitting_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vector3 position;
        float time = 0.0f;
    };

    // Pooled: every bullet with a trail makes one.
    std::vector<Point, BlockAllocator<Point>> points_;
    float time_ = 5.0f;
    float minVertexDistance_ = 0.1f;
    float now_ = 0.0f;
    bool emitting_ = true;
    int32_t trailIndex_ = -1;
};

} // namespace engine
