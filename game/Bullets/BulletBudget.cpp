/*
 * Limits how many bullets are alive by keeping a list of references to those made. Allow is asked
 * before a bullet is made and Track is called after, so a failed creation takes no place. Gone
 * bullets stay in the list until a sweep, so its size may exceed the live count.
 */
#include "game/Bullets/BulletBudget.h"

#include <algorithm>

#include "engine/assets/DesignerRanges.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace game {
namespace {

constexpr std::size_t kFirstSweep = 1024;

int64_t CurrentFrame()
{
    const World* const world = World::Current();
    return world != nullptr ? world->FrameCount() : -1;
}

} // namespace

// A stored limit of 0 stands for the default from Ranges.
std::size_t BulletBudget::Limit() { return limit_ != 0 ? limit_ : static_cast<std::size_t>(Ranges::kMaxLiveBullets); }

void BulletBudget::SetLimit(std::size_t limit)
{
    limit_ = limit;
    bullets_.clear();
    sweepAt_ = kFirstSweep;
    fullSweepFrame_ = -1;
    warned_ = false;
}

void BulletBudget::Sweep()
{
    std::erase_if(bullets_, [](const Ref<GameObject>& bullet) { return bullet.Get() == nullptr; });
    // Waiting for the list to double keeps sweeps rare: 3000 bullets left put the next one at
    // 6000, while 100 left give the floor of 1024.
    sweepAt_ = std::max(kFirstSweep, bullets_.size() * 2);
}

bool BulletBudget::Allow()
{
    const std::size_t limit = Limit();
    if (bullets_.size() >= sweepAt_) Sweep();
    if (bullets_.size() < limit) return true;
    // Full: look again for bullets that have gone, but once a frame at most.
    if (const int64_t frame = CurrentFrame(); frame != fullSweepFrame_) {
        fullSweepFrame_ = frame;
        Sweep();
        if (bullets_.size() < limit) return true;
    }
    if (!warned_) {
        warned_ = true;
        Log::Warn("{} bullets are alive, the most the game keeps; no new bullet is made until some have gone",
                  limit);
    }
    return false;
}

void BulletBudget::Track(GameObject& bullet) { bullets_.emplace_back(&bullet); }

std::size_t BulletBudget::Live()
{
    Sweep();
    return bullets_.size();
}

} // namespace game
