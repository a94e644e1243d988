#pragma once

// A modifier chain: values many parties adjust (bullet count, speed, colour,
// cool-down, shields...) are folded through the modifiers at the moment of use,
// so removing a modifier gives the value as if it had never been added.
// Modifiers are delegates, removed by equality (same function, same object).

#include "engine/core/BlockAllocator.h"
#include "engine/core/Delegate.h"
#include "engine/log/Log.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace game {

template <class T>
class Processer {
public:
    using Modifier = engine::Delegate<T(T)>;
    // Pooled: every sub-shooter bullet that fires makes a shooter with a dozen chains.
    using Modifiers = std::vector<Modifier, engine::BlockAllocator<Modifier>>;

    // Optional notice after every add and every remove.
    engine::Delegate<void()> OnUpdateProcessor;

    int Count() const { return static_cast<int>(processers_.size()); }

    const Modifiers& Processers() const { return processers_; }

    // An empty modifier is refused: the fold calls every entry.
    void AddProcessor(Modifier modifier)
    {
        if (!modifier) {
            engine::Log::Error("Processer: refused an empty modifier");
            return;
        }
        processers_.push_back(std::move(modifier));
        NotifyUpdate();
    }

    // Removes the earliest added modifier equal to the one given; the notice
    // runs also when there was none.
    void RemoveProcessor(const Modifier& modifier)
    {
        for (auto it = processers_.begin(); it != processers_.end(); ++it) {
            if (*it == modifier) {
                processers_.erase(it);
                break;
            }
        }
        NotifyUpdate();
    }

    void ClearProcessor() { processers_ = Modifiers(); }

    // Runs on hot paths: one walk, no allocation. The count is read anew each
    // step and each modifier is copied before its call, so a modifier may add
    // or remove modifiers (even itself) while the fold runs.
    T ProcessData(T data) const
    {
        T value = std::move(data);
        for (std::size_t i = 0; i < processers_.size(); ++i) {
            const Modifier modifier = processers_[i];
            value = modifier(std::move(value));
        }
        return value;
    }

private:
    void NotifyUpdate() const
    {
        if (OnUpdateProcessor) {
            OnUpdateProcessor();
        }
    }

    Modifiers processers_;
};

} // namespace game
