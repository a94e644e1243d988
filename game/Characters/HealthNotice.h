#pragma once

// A parameterless notice on a health component (its hit notice, its health
// change): listeners are delegates called in the order they were added and
// removed by equality. A listener added with its owner is dropped once that
// owner is gone, so no call ever reaches a destroyed subscriber. Raising
// works on a snapshot: a listener may add or remove listeners while it runs.
// A copied component starts with no listeners.

#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/Common.h"

namespace game {

class HealthNotice {
public:
    using Listener = Delegate<void()>;

    HealthNotice() = default;
    HealthNotice(const HealthNotice&) {}
    HealthNotice& operator=(const HealthNotice&)
    {
        entries_.clear();
        return *this;
    }

    // An empty listener is refused with an error line.
    void AddListener(Listener listener, const Object* owner = nullptr);
    // Removes the most recently added equal listener; nothing when there is none.
    void RemoveListener(const Listener& listener);
    // Calls every listener whose owner (if it named one) still exists.
    void Invoke();

    // Listeners whose owner still exists.
    int Count() const;
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        Listener listener;
        Ref<const Object> owner;
    };
    static bool Alive(const Entry& entry) { return entry.owner.Id() == 0 || entry.owner.Get() != nullptr; }

    std::vector<Entry> entries_;
};

} // namespace game
