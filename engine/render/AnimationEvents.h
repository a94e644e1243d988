#pragma once

// The events of a model's clips. There are no clips: each entry says which
// trigger of the Animator on this object starts the clip, how many seconds
// (scaled) into it the event lies, and which method it calls. When the
// trigger is set, the component consumes it and, at the event's time, calls
// the method of that name on every behaviour of this object that registered
// one (Behaviour::RegisterInvoke).
//
// A looping clip (LoopLength > 0) plays from the first frame without an
// Animator: its events are the entries without a Trigger, each called once
// per loop when the clip passes its Time (stage machinery: a trap switched on
// and off, a saw launched every few seconds).
//
// In data, beside an Animator:
//   { "type": "AnimationEvents", "Events": [ { "Trigger": "Attack", "Time": 0.3, "Function": "Attack" } ] }
// A looping clip:
//   { "type": "AnimationEvents", "LoopLength": 8,
//     "Events": [ { "Time": 0, "Function": "StartSpawn" }, { "Time": 5, "Function": "EndSpawn" } ] }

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
            v("Trigger", Trigger);
            v("Time", Time, AtLeast(0), AtMost(3600));
            v("Function", Function, Required);
        }
    };

    std::vector<Event> Events;
    float LoopLength = 0.0f;
    // Seconds into the looping clip.
    float ClipTime() const { return clipTime_; }

    // Calls the method on this object's behaviours now; false when none has it.
    bool Send(const std::string& function);

    template <class V>
    void Fields(V& v)
    {
        v("Events", Events);
        v("LoopLength", LoopLength, AtLeast(0), AtMost(3600));
    }

protected:
    void Update() override;

private:
    void PlayTriggered();
    void PlayLoop();

    float clipTime_ = 0.0f;
    double clipTotal_ = 0.0;
    bool looping_ = false;
};

} // namespace engine
