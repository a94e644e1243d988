/*
 * Keeps listeners in order of arrival and judges them by their owner: an entry without one stays
 * until removed, while one with a destroyed owner is left out of counts and erased at the next
 * Invoke.
 */
#include "game/Characters/HealthNotice.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace game {

void HealthNotice::AddListener(Listener listener, const Object* owner)
{
    if (!listener) {
        Log::Error("HealthNotice: refused an empty listener");
        return;
    }
    entries_.push_back({std::move(listener), Ref<const Object>(owner)});
}

void HealthNotice::RemoveListener(const Listener& listener)
{
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->listener == listener) {
            // A reverse iterator's base() points one past its element, so stepping on by one first
            // makes erase hit the match itself.
            entries_.erase(std::next(it).base());
            return;
        }
    }
}

void HealthNotice::Invoke()
{
    std::erase_if(entries_, [](const Entry& entry) { return !Alive(entry); });
    if (entries_.empty()) return;
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& entry : snapshot) {
        // Checked again because an earlier listener in this round may have destroyed the owner.
        if (Alive(entry)) entry.listener();
    }
}

int HealthNotice::Count() const
{
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), Alive));
}

} // namespace game
