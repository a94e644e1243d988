#pragma once

// Steps the tweens of one object each frame. Added by Tween on first use; a
// copy of the object starts with no tweens.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenRunner final : public Behaviour {
    ENGINE_COMPONENT(TweenRunner)
    TweenRunner() = default;
    TweenRunner(const TweenRunner& other) : Behaviour(other) {}
    TweenRunner& operator=(const TweenRunner&) = delete;

    uint64_t Add(TweenSpec spec);
    bool Has(uint64_t id) const;
    void Kill(uint64_t id, bool complete);
    void KillAll();
    std::size_t Count() const;

protected:
    void Update() override;

private:
    struct Entry {
        TweenSpec spec;
        uint64_t id = 0;
        int64_t startFrame = 0;
        float elapsed = 0.0f;
        bool dead = false;
    };

    // Sets the end value and calls back; the entry is dead afterwards.
    void Finish(std::size_t index);

    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
};

} // namespace engine
