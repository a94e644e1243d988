#pragma once

// Uniform grids over boxes, rebuilt from scratch whenever asked (every physics
// step). Each box goes into exactly one cell: the cell holding its centre, on
// the finest of a few levels (cells 1, 4, 16... times the base size) whose
// cells are at least as wide as the box. A query then looks, on each level in
// use, at the cells within half a cell of the query box. Cells are hashed
// into a power-of-two bucket table, so the grid needs no world bounds and a
// stray far-away collider costs nothing. Members are laid out bucket by bucket
// in one flat array (a counting sort). All storage is kept between builds: a
// steady scene allocates nothing.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/Geometry.h"

namespace engine::phys {

class BroadphaseGrid {
public:
    static constexpr int kLevels = 12;

    // Indexes `members` (indices into `boxes`) with finest cells of
    // `cellSize` world units (> 0; anything else means 1).
    void Build(std::span<const Aabb> boxes, std::span<const uint32_t> members, float cellSize);

    float CellSize() const { return cellSize_[0]; }
    // Members too large for the coarsest level; every query visits them.
    std::size_t BigCount() const { return big_.size(); }

    // Calls f(index) for every member, neighbours in space close together.
    template <class F>
    void ForEachMember(F&& f) const
    {
        for (const uint32_t m : items_) f(m);
        for (const uint32_t m : big_) f(m);
    }

    // Calls visit(index, memberBox) once for each member that may overlap
    // `box` (a superset: the caller tests the boxes).
    template <class F>
    void Query(const Aabb& box, F&& visit);

private:
    // floor(v * inverse), clamped well inside int32 so ranges never overflow
    // (floorf is a library call on the baseline instruction set).
    static int32_t CellOf(float v, float inverse)
    {
        constexpr float kLimit = 1073741824.0f; // 2^30
        float c = v * inverse;
        c = c < -kLimit ? -kLimit : (c > kLimit ? kLimit : c);
        // Branch-free: half the field lies below zero, which a branch on the
        // sign would guess wrong every other time.
        const int32_t i = static_cast<int32_t>(c);
        return i - static_cast<int32_t>(static_cast<float>(i) > c);
    }
    // Neighbours along x share neighbouring buckets, so a query reads short
    // runs of memory; rows and levels are scattered.
    uint32_t Bucket(int level, int32_t x, int32_t y) const
    {
        return (static_cast<uint32_t>(x) + static_cast<uint32_t>(y) * 0x9E3779B1u +
                static_cast<uint32_t>(level) * 0x85EBCA77u) & mask_;
    }
    uint32_t NextStamp();

    float cellSize_[kLevels] = {};
    float inverse_[kLevels] = {};
    uint32_t levelsUsed_ = 0; // bit per level holding members
    uint32_t mask_ = 0;
    std::vector<uint32_t> starts_;  // bucket -> first item, size buckets + 1
    std::vector<uint32_t> items_;   // member indices, bucket by bucket
    std::vector<Aabb> itemBoxes_;   // their boxes, in the same order (read together)
    std::vector<uint32_t> bucketStamps_; // per bucket: stamp of the last query that read it
    const Aabb* boxes_ = nullptr;   // the boxes of the last build
    std::vector<uint32_t> buckets_; // per member: its bucket, or a mark for the big list
    std::vector<uint32_t> big_;
    uint32_t stamp_ = 0;
};

template <class F>
void BroadphaseGrid::Query(const Aabb& box, F&& visit)
{
    // Every small member sits in exactly one bucket, so reading each bucket
    // once per query visits each member once.
    const uint32_t stamp = NextStamp();
    for (int level = 0; level < kLevels; ++level) {
        if (!(levelsUsed_ & (1u << level))) continue;
        const float grow = cellSize_[level] * 0.5f;
        const float inverse = inverse_[level];
        const int32_t x0 = CellOf(box.min.x - grow, inverse);
        const int32_t y0 = CellOf(box.min.y - grow, inverse);
        const int32_t x1 = CellOf(box.max.x + grow, inverse);
        const int32_t y1 = CellOf(box.max.y + grow, inverse);
        const int64_t cells = (static_cast<int64_t>(x1) - x0 + 1) * (static_cast<int64_t>(y1) - y0 + 1);
        if (cells >= static_cast<int64_t>(bucketStamps_.size())) {
            // A query this wide reads every bucket anyway: walk them all once.
            for (uint32_t b = 0; b < bucketStamps_.size(); ++b) {
                if (bucketStamps_[b] == stamp) continue;
                bucketStamps_[b] = stamp;
                for (uint32_t k = starts_[b]; k < starts_[b + 1]; ++k) visit(items_[k], itemBoxes_[k]);
            }
            break;
        }
        for (int32_t y = y0; y <= y1; ++y) {
            for (int32_t x = x0; x <= x1; ++x) {
                const uint32_t b = Bucket(level, x, y);
                if (bucketStamps_[b] == stamp) continue;
                bucketStamps_[b] = stamp;
                for (uint32_t k = starts_[b]; k < starts_[b + 1]; ++k) visit(items_[k], itemBoxes_[k]);
            }
        }
    }
    for (const uint32_t m : big_) {
        visit(m, boxes_[m]);
    }
}

} // namespace engine::phys
