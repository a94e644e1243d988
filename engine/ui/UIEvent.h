#pragma once

// An ordered list of listeners, as a button's click or a toggle's change holds:
//
//     button->onClick.AddListener(this, &ShopPanel::OnBuy);          // removable by equality
//     const uint64_t token = button->onClick.AddListener([this] { ... });
//     button->onClick.RemoveListener(Delegate<void()>(this, &ShopPanel::OnBuy));
//     button->onClick.RemoveListener(token);
//
// Invoke calls the listeners in the order they were added, over the list as it
// stood when the call began, so a listener may add or remove others (or all of
// them) safely. A listener given an owner object is dropped once that object is
// gone, so a panel's listeners never call into a destroyed panel. An exception
// from one listener is logged and the next one still runs.

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"

namespace engine {

template <class... A>
class UIEvent {
public:
    using Listener = Delegate<void(A...)>;

    // Token for RemoveListener; 0 (with an error line) for an empty listener.
    uint64_t AddListener(Listener listener, const Object* owner = nullptr)
    {
        if (!listener) {
            Log::Error("UI event: an empty listener was refused");
            return 0;
        }
        const uint64_t token = nextToken_++;
        entries_.push_back(Entry{std::move(listener), token, Ref<const Object>(owner), owner != nullptr});
        return token;
    }
    uint64_t AddListener(std::function<void(A...)> fn, const Object* owner = nullptr)
    {
        if (!fn) {
            Log::Error("UI event: an empty listener was refused");
            return 0;
        }
        return AddListener(Listener(std::move(fn)), owner);
    }
    template <class T, class C>
    uint64_t AddListener(T* obj, void (C::*method)(A...))
    {
        const Object* owner = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            owner = obj;
        }
        return AddListener(Listener(obj, method), owner);
    }

    // Removes every listener equal to `listener`; false when there was none.
    bool RemoveListener(const Listener& listener)
    {
        return std::erase_if(entries_, [&](const Entry& e) { return e.listener == listener; }) > 0;
    }
    bool RemoveListener(uint64_t token)
    {
        return token != 0 && std::erase_if(entries_, [&](const Entry& e) { return e.token == token; }) > 0;
    }
    template <class T, class C>
    bool RemoveListener(T* obj, void (C::*method)(A...))
    {
        return RemoveListener(Listener(obj, method));
    }
    void RemoveAllListeners() { entries_.clear(); }

    // Listeners whose owner (if any) still exists.
    int ListenerCount() const
    {
        int n = 0;
        for (const Entry& e : entries_) {
            n += Alive(e) ? 1 : 0;
        }
        return n;
    }

    void Invoke(A... args)
    {
        std::erase_if(entries_, [](const Entry& e) { return !Alive(e); });
        if (entries_.empty()) {
            return;
        }
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (!Alive(e)) {
                continue;
            }
            try {
                e.listener(args...);
            } catch (const std::exception& ex) {
                Log::Error("UI event: a listener failed: {}", ex.what());
            } catch (...) {
                Log::Error("UI event: a listener failed");
            }
        }
    }

private:
    struct Entry {
        Listener listener;
        uint64_t token = 0;
        Ref<const Object> owner;
        bool hasOwner = false;
    };

    static bool Alive(const Entry& e) { return !e.hasOwner || e.owner.Get() != nullptr; }

    std::vector<Entry> entries_;
    uint64_t nextToken_ = 1;
};

} // namespace engine
