/*
 * Keeps the check graphic's enabled state equal to the toggle's value: a change of value or
 * graphic, and each enabling, ends in ShowCheck.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

// Listeners are not copied, so a copy starts with an empty onValueChanged.
Toggle::Toggle(const Toggle& other)
    : Selectable(other), IPointerClickHandler(), isOn_(other.isOn_), graphic_(other.graphic_)
{
}

void Toggle::SetIsOn(bool on, bool notify)
{
    if (on == isOn_) {
        return;
    }
    isOn_ = on;
    ShowCheck();
    if (notify) {
        onValueChanged.Invoke(isOn_);
    }
}

void Toggle::SetCheckGraphic(Graphic* graphic)
{
    graphic_ = graphic;
    ShowCheck();
}

void Toggle::OnPointerClick(const PointerEventData&)
{
    if (Responds()) {
        SetIsOn(!isOn_);
    }
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    ShowCheck();
}

void Toggle::ShowCheck()
{
    if (Graphic* g = graphic_.Get()) {
        g->SetEnabled(isOn_);
    }
}

REGISTER_COMPONENT(Toggle);

} // namespace engine
