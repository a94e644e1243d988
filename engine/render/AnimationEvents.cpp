#include "engine/render/AnimationEvents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/render/Animator.h"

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
    Animator* const animator = GetComponent<Animator>();
    if (animator == nullptr) return;
    std::vector<std::string> fired;
    for (const Event& event : Events) {
        if (!animator->GetTrigger(event.Trigger)) continue;
        const std::string function = event.Function;
        Invoke([this, function] { Send(function); }, event.Time);
        fired.push_back(event.Trigger);
    }
    for (const std::string& trigger : fired) animator->ResetTrigger(trigger);
}

} // namespace engine
