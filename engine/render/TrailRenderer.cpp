/*
 * Records where a moving object has been and draws it as a strip. Enabled trails register in one
 * shared list, from which a caller can reach them to call Sample; Sample ages and extends the
 * stored points, and Draw turns them into positions and 0..1 places for DrawStrip. Draw measures
 * age against the time of the last Sample, so sampling has to come first in a frame.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/assets/ComponentRegistry.h"
#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

REGISTER_COMPONENT(TrailRenderer);
namespace {

std::vector<TrailRenderer*>& Trails()
{
    static std::vector<TrailRenderer*> trails;
    return trails;
}

} // namespace

// trailIndex_ is left at -1 on purpose: a copied index would make the copy's OnDisable take the
// original's slot out of the list.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : StripRenderer(other), time_(other.time_), minVertexDistance_(other.minVertexDistance_),
      emitting_(other.emitting_)
{
}

// Takes the pointer off the shared list, which would otherwise outlive the object.
TrailRenderer::~TrailRenderer() { OnDisable(); }

std::span<TrailRenderer* const> TrailRenderer::EnabledTrails() { return Trails(); }

void TrailRenderer::OnEnable()
{
    StripRenderer::OnEnable();
    if (trailIndex_ >= 0) {
        return;
    }
    auto& trails = Trails();
    trailIndex_ = static_cast<int32_t>(trails.size());
    trails.push_back(this);
}

void TrailRenderer::OnDisable()
{
    StripRenderer::OnDisable();
    if (trailIndex_ < 0) {
        return;
    }
    // Removal moves the last trail into the gap, so it takes constant time but changes the order:
    // taking B from A, B, C, D gives A, D, C, and D's index becomes 1. When this trail is itself
    // the last, the swap changes nothing, and the index is reset only afterwards.
    auto& trails = Trails();
    TrailRenderer* last = trails.back();
    trails[static_cast<std::size_t>(trailIndex_)] = last;
    last->trailIndex_ = trailIndex_;
    trails.pop_back();
    trailIndex_ = -1;
}

Vector3 TrailRenderer::GetPosition(int index) const
{
    if (index < 0 || index >= PositionCount()) {
        return {};
    }
    return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::Sample(float now)
{
    now_ = now;
    // Points are kept oldest first, so the expired ones are a prefix.
    const auto firstKept = std::find_if(points_.begin(), points_.end(),
                                        [&](const Point& p) { return now - p.time < time_; });
    points_.erase(points_.begin(), firstKept);
    if (!emitting_ || !(time_ > 0.0f)) {
        return;
    }
    const Vector3 here = transform().Position();
    // Comparing squares avoids a root: 0.1 becomes 0.01. A distance of 0 stores a point on every
    // sample, even at rest.
    const float minSq = minVertexDistance_ * minVertexDistance_;
    if (points_.empty() || (here - points_.back().position).SqrMagnitude() >= minSq) {
        points_.push_back({here, now});
    }
}

void TrailRenderer::Draw(RenderFrame& frame)
{
    if (points_.empty() || !(time_ > 0.0f)) {
        return;
    }
    static std::vector<Vector3> world;
    static std::vector<float> along;
    world.clear();
    along.clear();
    // Newest first: the band starts at the object.
    if (emitting_) {
        world.push_back(transform().Position());
        along.push_back(0.0f);
    }
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) {
        // Skips repeated positions, such as a point just sampled where the object still stands, so
        // the strip gets no zero-length piece.
        if (!world.empty() && world.back() == it->position) {
            continue;
        }
        world.push_back(it->position);
        // With a time of 5, a point 2 seconds old lies at 0.4. The check at the top keeps the
        // divisor above zero.
        along.push_back(Mathf::Clamp01((now_ - it->time) / time_));
    }
    DrawStrip(frame, world, along, false);
}

} // namespace engine
