#pragma once

// A parameterless event on a bullet component (the hub's end event, the
// bullet's hit event): listeners are delegates, called in the order they were
// added, removed by equality. Raising works on a snapshot, so a listener may
// add or remove listeners while it runs. A copied component starts with no
// listeners: they belong to the object they joined.

#include <cstddef>
#include <vector>

#include "engine/core/BlockAllocator.h"
#include "engine/core/Delegate.h"
#include "game/Common.h"

namespace game {

class BulletEvent {
public:
    using Listener = Delegate<void()>;

    BulletEvent() = default;
    BulletEvent(const BulletEvent&) {}
    BulletEvent& operator=(const BulletEvent&)
    {
        listeners_.clear();
        return *this;
    }

    // An empty listener is refused with an error line.
    void AddListener(Listener listener);
    // Removes the most recently added equal listener; nothing when there is none.
    void RemoveListener(const Listener& listener);
    void Invoke() const;

    int Count() const { return static_cast<int>(listeners_.size()); }

private:
    // Bullets make and drop these by the thousand: the lists are pooled.
    using Listeners = std::vector<Listener, BlockAllocator<Listener>>;
    Listeners listeners_;
};

} // namespace game
