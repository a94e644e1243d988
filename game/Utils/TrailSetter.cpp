/*
 * Tints trails and particles through ApplyColor, and switches on listed objects as a running clock
 * passes their delays. Update advances TimeCounter before testing the delays, and switchedOn_
 * remembers which entries have had their turn.
 */
#include "game/Utils/TrailSetter.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace game {

// switchedOn_ is left out and so starts empty; the copy's first Update sizes it with every flag
// false.
TrailSetter::TrailSetter(const TrailSetter& other)
    : Behaviour(other), IColorSetter(), trailInfos(other.trailInfos), particles(other.particles),
      toggleInfos(other.toggleInfos), TimeCounter(other.TimeCounter), IsEnabled(other.IsEnabled)
{
}

void TrailSetter::SetColor(Color color) { ApplyColor(trailInfos, particles, color); }

void TrailSetter::Update()
{
    TimeCounter += Time::DeltaTime();
    if (switchedOn_.size() != toggleInfos.size()) {
        switchedOn_.resize(toggleInfos.size(), false);
    }
    for (std::size_t i = 0; i < toggleInfos.size(); ++i) {
        if (switchedOn_[i] || TimeCounter < toggleInfos[i].Delay) {
            continue;
        }
        // Marked before the object is looked up, so an entry without one is also finished after a
        // single try.
        switchedOn_[i] = true;
        if (GameObject* go = toggleInfos[i].ObjectToEnable.Get()) {
            go->SetActive(true);
        }
    }
}

REGISTER_COMPONENT(TrailSetter);

} // namespace game
