/*
 * Sorts boxes into hashed buckets in two passes: the first picks a level and bucket for each
 * member and counts, the second lays the members out in one flat array that Query() reads. Queries
 * find members by the cells of the last Build(). A fresh stamp for each query tells it which
 * buckets it has already read.
 */
#include "engine/physics/BroadphaseGrid.h"

#include <algorithm>
#include <cmath>

namespace engine::phys {

namespace {

constexpr uint32_t kBigMark = 0xFFFFFFFFu;

uint32_t NextPowerOfTwo(uint64_t v)
{
    // Starts at 64 and doubles up to at most 2^30, so 100 members get 128 buckets.
    uint32_t p = 64;
    while (p < v && p < (1u << 30)) {
        p <<= 1;
    }
    return p;
}

} // namespace

uint32_t BroadphaseGrid::NextStamp()
{
    // Zero means never read. When the counter wraps, old stamps are cleared, or a new query could
    // skip buckets it has not read.
    if (++stamp_ == 0) {
        std::fill(bucketStamps_.begin(), bucketStamps_.end(), 0u);
        stamp_ = 1;
    }
    return stamp_;
}

void BroadphaseGrid::Build(std::span<const Aabb> boxes, std::span<const uint32_t> members, float cellSize)
{
    if (!(cellSize > 0.0f) || !std::isfinite(cellSize)) {
        cellSize = 1.0f;
    }
    for (int level = 0; level < kLevels; ++level) {
        cellSize_[level] = level == 0 ? cellSize : cellSize_[level - 1] * 4.0f;
        inverse_[level] = 1.0f / cellSize_[level];
    }

    buckets_.resize(members.size());
    big_.clear();
    levelsUsed_ = 0;
    // Query() reads the big members' boxes through this pointer, so the caller's array must
    // outlive the queries.
    boxes_ = boxes.data();

    const uint32_t buckets = NextPowerOfTwo(static_cast<uint64_t>(members.size()));
    mask_ = buckets - 1;
    starts_.assign(static_cast<std::size_t>(buckets) + 1, 0u);
    if (bucketStamps_.size() != buckets) {
        bucketStamps_.assign(buckets, 0u);
        stamp_ = 0;
    }
    const float top = cellSize_[kLevels - 1];
    for (std::size_t k = 0; k < members.size(); ++k) {
        const Aabb& b = boxes[members[k]];
        const float side = std::max(b.max.x - b.min.x, b.max.y - b.min.y);
        // Negated so that a NaN side also lands in the big list instead of the level search.
        if (!(side <= top)) {
            buckets_[k] = kBigMark;
            big_.push_back(members[k]);
            continue;
        }
        int level = 0;
        while (side > cellSize_[level]) {
            ++level;
        }
        levelsUsed_ |= 1u << level;
        const float inverse = inverse_[level];
        const uint32_t bucket = Bucket(level, CellOf((b.min.x + b.max.x) * 0.5f, inverse),
                                       CellOf((b.min.y + b.max.y) * 0.5f, inverse));
        buckets_[k] = bucket;
        ++starts_[bucket + 1];
    }
    // Counts 2, 0, 1 stand as 0 2 0 1 and become 0 2 2 3: starts_[b + 1] is now the end of bucket
    // b.
    for (uint32_t b = 0; b < buckets; ++b) {
        starts_[b + 1] += starts_[b];
    }
    items_.resize(members.size() - big_.size());
    itemBoxes_.resize(items_.size());
    // Fill each bucket from its end backwards, so members come out in order
    // and starts_[b + 1] ends up holding the first item of bucket b.
    for (std::size_t k = members.size(); k-- > 0;) {
        const uint32_t bucket = buckets_[k];
        if (bucket == kBigMark) continue;
        const uint32_t at = --starts_[bucket + 1];
        items_[at] = members[k];
        itemBoxes_[at] = boxes[members[k]];
    }
    for (uint32_t b = 0; b < buckets; ++b) {
        starts_[b] = starts_[b + 1];
    }
    starts_[buckets] = static_cast<uint32_t>(items_.size());
}

} // namespace engine::phys
