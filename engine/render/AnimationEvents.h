#pragma once

// The events of a model's clips. There are no clips: each entry says which
// trigger of the Animator on this object starts the clip, how many seconds
// (scaled) into it the event lies, and which method it calls. When the
// trigger is set, the component consumes it and, at the event's time, calls
// the method of that name on every behaviour of this object that registered
// one (Behaviour::RegisterInvoke).
//
// In data, beside an Animator:
//   { "type": "AnimationEvents", "Events": [ { "Trigger": "Attack", "Time": 0.3, "Function": "Attack" } ] }

#include <string>
#include <vector>

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AnimationEvents final : public Behaviour {
    ENGINE_COMPONENT(AnimationEvents)
    AnimationEvents() = default;

    struct Event {
        std::string Trigger;
        float Time = 0.0f;
        std::string Function;

        template <class V>
        void Fields(V& v)
        {
            v("Trigger", Trigger, Required);
            v("Time", Time, AtLeast(0), AtMost(3600));
            v("Function", Function, Required);
        }
    };

    std::vector<Event> Events;

    // Calls the method on this object's behaviours now; false when none has it.
    bool Send(const std::string& function);

    template <class V>
    void Fields(V& v)
    {
        v("Events", Events);
    }

protected:
    void Update() override;
};

} // namespace engine
