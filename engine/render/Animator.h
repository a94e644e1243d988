#pragma once

// The animation controller of a model, reduced to what game code talks to: named
// bool parameters, named triggers and a playback speed. There are no clips to
// play; whatever draws the model may read the parameters, and tests read them
// to see what the game asked for.
//
// A bool or trigger that was never set reads false. A trigger stays set until
// ResetTrigger (nothing consumes it here).
//
// In data: { "type": "Animator", "speed": 1 }

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Animator final : public Component {
    ENGINE_COMPONENT(Animator)
    Animator() = default;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;

    // 1 plays at normal pace, 0 stands still. A value that is not finite is
    // refused with an error line.
    float Speed() const { return speed_; }
    void SetSpeed(float speed);

    template <class V>
    void Fields(V& v)
    {
        v("speed", speed_);
    }

private:
    using Flags = std::vector<std::pair<std::string, bool>>;
    static void Store(Flags& flags, std::string_view name, bool value);
    static bool Read(const Flags& flags, std::string_view name);

    Flags bools_;
    Flags triggers_;
    float speed_ = 1.0f;
};

} // namespace engine
