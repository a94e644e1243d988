#include "engine/render/AnimationEvents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

REGISTER_COMPONENT(AnimationEvents);

bool AnimationEvents::Send(const std::string& function)
{
    bool called = false;
    for (Behaviour* const behaviour : gameObject().GetComponents<Behaviour>()) {
        called = behaviour->CallRegistered(function) || called;
    }
    if (!called) Log::Warn("AnimationEvents on \"{}\": nothing here answers \"{}\"", gameObject().name, function);
    return called;
}

void AnimationEvents::Update()
{
    PlayTriggered();
    if (LoopLength > 0.0f) PlayLoop();
}

namespace {

// How often an event at `time` of a loop of `length` seconds has come by `t`
// seconds into the clip.
long long Occurrences(double t, double time, double length)
{
    if (t < time) return 0;
    return static_cast<long long>(std::floor((t - time) / length)) + 1;
}

} // namespace

void AnimationEvents::PlayLoop()
{
    // The first frame plays the clip's start; each later one the span since the last.
    const double before = looping_ ? clipTotal_ : -1.0;
    if (looping_) clipTotal_ += Time::DeltaTime();
    looping_ = true;
    for (const Event& event : Events) {
        if (!event.Trigger.empty()) continue;
        const long long due = Occurrences(clipTotal_, event.Time, LoopLength) - Occurrences(before, event.Time, LoopLength);
        // A frame longer than several loops plays each event a few times at most.
        for (long long i = 0; i < std::min<long long>(due, 4); ++i) Send(event.Function);
    }
    clipTime_ = static_cast<float>(std::fmod(clipTotal_, static_cast<double>(LoopLength)));
}

void AnimationEvents::PlayTriggered()
{
    Animator* const animator = GetComponent<Animator>();
    if (animator == nullptr) return;
    std::vector<std::string> fired;
    for (const Event& event : Events) {
        if (event.Trigger.empty() || !animator->GetTrigger(event.Trigger)) continue;
        const std::string function = event.Function;
        Invoke([this, function] { Send(function); }, event.Time);
        fired.push_back(event.Trigger);
    }
    for (const std::string& trigger : fired) animator->ResetTrigger(trigger);
}

} // namespace engine
