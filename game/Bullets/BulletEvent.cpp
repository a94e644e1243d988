/*
 * Keeps delegates in a list that grows at the back, is searched from the back and is copied before
 * calling.
 */
#include "game/Bullets/BulletEvent.h"

#include "engine/log/Log.h"

namespace game {

void BulletEvent::AddListener(Listener listener)
{
    if (!listener) {
        Log::Error("BulletEvent: refused an empty listener");
        return;
    }
    listeners_.push_back(std::move(listener));
}

void BulletEvent::RemoveListener(const Listener& listener)
{
    // The unsigned index stops at 1 and reads i - 1, so it never wraps; removing A from A, B, A
    // erases index 2.
    for (std::size_t i = listeners_.size(); i > 0; --i) {
        if (listeners_[i - 1] == listener) {
            listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i - 1));
            return;
        }
    }
}

void BulletEvent::Invoke() const
{
    if (listeners_.empty()) {
        return;
    }
    // A listener removed during the raise is still called this time; one added waits for the next.
    const Listeners snapshot = listeners_;
    for (const Listener& listener : snapshot) {
        listener();
    }
}

} // namespace game
