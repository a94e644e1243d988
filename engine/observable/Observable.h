#pragma once
// A value that tells its listeners when it changes: writing a different value
// stores it, then calls every handler with it in registration order; writing an
// equal value does nothing. A registration lasts until its token is handed back,
// or, when it names an owner, until that owner's destruction takes effect.
//
// Handlers may register, unregister or write the value while being called:
// a handler added during a notification first hears the next change, one removed
// before its turn is not called, and a nested write ends the outer notification
// (the nested one has already told everyone the newer value).

#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/math/Saturating.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// One registration; 0 means none.
struct ObserverToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(ObserverToken, ObserverToken) = default;
};

template <class T>
class Observable {
public:
    using Handler = std::function<void(T)>;

    constexpr Observable() = default;
    constexpr explicit Observable(T initial)
        : value_(initial)
    {
    }
    // Listeners belong to this one value; a copy would silently split them.
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    T Value() const { return value_; }
    operator T() const { return value_; } // NOLINT(google-explicit-constructor)

    void SetValue(T value)
    {
        if (Same(value_, value)) {
            return;
        }
        value_ = value;
        const uint64_t change = ++changes_;
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const std::shared_ptr<Entry>& entry : snapshot) {
            if (changes_ != change) {
                break;
            }
            if (!entry->Alive()) {
                continue;
            }
            try {
                entry->handler(value);
            } catch (const std::exception& e) {
                Log::Error("a listener of a watched value failed: {}", e.what());
            } catch (...) {
                Log::Error("a listener of a watched value failed");
            }
        }
        if (changes_ == change) {
            Prune();
        }
    }
    Observable& operator=(T value)
    {
        SetValue(value);
        return *this;
    }
    // Integers stop at their limits rather than overflow (gold from a coin worth 2147483647).
    Observable& operator+=(T delta)
    {
        if constexpr (std::is_integral_v<T>) SetValue(SaturatingAdd(value_, delta));
        else SetValue(static_cast<T>(value_ + delta));
        return *this;
    }
    Observable& operator-=(T delta)
    {
        if constexpr (std::is_integral_v<T>) SetValue(SaturatingSub(value_, delta));
        else SetValue(static_cast<T>(value_ - delta));
        return *this;
    }

    // For good (until Unregister). An empty handler is refused: empty token, error line.
    ObserverToken Register(Handler handler) { return Add(std::move(handler), nullptr); }
    // Ends by itself when owner is destroyed; the handler is never called after that.
    ObserverToken Register(Handler handler, const Object& owner) { return Add(std::move(handler), &owner); }

    // False when the token is not (or no longer) registered.
    bool Unregister(ObserverToken token)
    {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == token.id) {
                const bool wasAlive = (*it)->Alive();
                (*it)->removed = true;
                entries_.erase(it);
                return wasAlive;
            }
        }
        return false;
    }

    // Registrations still in force (ended owners not counted).
    std::size_t HandlerCount() const
    {
        std::size_t count = 0;
        for (const std::shared_ptr<Entry>& entry : entries_) {
            count += entry->Alive() ? 1 : 0;
        }
        return count;
    }

private:
    struct Entry {
        uint64_t id = 0;
        Handler handler;
        Ref<const Object> owner;
        bool bound = false;
        bool removed = false;
        bool Alive() const { return !removed && (!bound || owner.Get() != nullptr); }
    };

    static bool Same(T a, T b)
    {
        if constexpr (std::is_floating_point_v<T>) {
            return a == b || (std::isnan(a) && std::isnan(b));
        } else {
            return a == b;
        }
    }

    ObserverToken Add(Handler handler, const Object* owner)
    {
        if (!handler) {
            Log::Error("an empty listener cannot watch a value; it was not added");
            return {};
        }
        Prune();
        auto entry = std::make_shared<Entry>();
        entry->id = nextId_++;
        entry->handler = std::move(handler);
        entry->bound = owner != nullptr;
        entry->owner = Ref<const Object>(owner);
        entries_.push_back(entry);
        return ObserverToken{entry->id};
    }

    // Drops registrations whose owner is gone, so they do not pile up.
    void Prune()
    {
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& entry) {
            if (entry->Alive()) {
                return false;
            }
            entry->removed = true;
            return true;
        });
    }

    T value_{};
    std::vector<std::shared_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    uint64_t changes_ = 0;
};

using ObservableInt = Observable<int>;
using ObservableFloat = Observable<float>;

} // namespace engine
