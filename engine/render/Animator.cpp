/*
 * Keeps bools and triggers in two separate lists that share one pair of linear-search helpers, so
 * the same name can hold a different value in each. Setters overwrite or append; getters never add
 * an entry.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"

namespace engine {

// A model has a handful of parameters: a flat list beats a map here.
void Animator::Store(Flags& flags, std::string_view name, bool value)
{
    for (auto& [key, held] : flags) {
        if (key == name) {
            held = value;
            return;
        }
    }
    // Reached only for a new name, which keeps names unique within a list. Resetting a trigger
    // that was never set also adds an entry, holding false.
    flags.emplace_back(std::string(name), value);
}

bool Animator::Read(const Flags& flags, std::string_view name)
{
    for (const auto& [key, held] : flags) {
        if (key == name) return held;
    }
    return false;
}

void Animator::SetBool(std::string_view name, bool value) { Store(bools_, name, value); }

bool Animator::GetBool(std::string_view name) const { return Read(bools_, name); }

void Animator::SetTrigger(std::string_view name) { Store(triggers_, name, true); }

void Animator::ResetTrigger(std::string_view name) { Store(triggers_, name, false); }

bool Animator::GetTrigger(std::string_view name) const { return Read(triggers_, name); }

void Animator::SetSpeed(float speed)
{
    // Returning early leaves the previous speed in force.
    if (!std::isfinite(speed)) {
        Log::Error("Animator on \"{}\": refused a playback speed that is not finite",
                   HasGameObject() ? gameObject().name : std::string());
        return;
    }
    speed_ = speed;
}

REGISTER_COMPONENT(Animator);

} // namespace engine
