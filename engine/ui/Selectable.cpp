/*
 * Turns the pressed and interactable flags into the tint of one graphic. Pointer events and
 * setters update the state and then call ApplyTint, which chooses the colour afresh from it. A
 * graphic that is replaced, or whose control is disabled, goes back to white so that it keeps no
 * leftover tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

namespace engine {

// A copy takes over the settings but starts unpressed, since pressed_ is left at its default.
Selectable::Selectable(const Selectable& other)
    : Behaviour(other), IPointerDownHandler(), IPointerUpHandler(), IPointerExitHandler(),
      targetGraphic_(other.targetGraphic_), colors_(other.colors_), interactable_(other.interactable_)
{
}

void Selectable::SetInteractable(bool on)
{
    interactable_ = on;
    if (!on) {
        pressed_ = false;
    }
    ApplyTint();
}

Graphic* Selectable::TargetGraphic() const
{
    if (Graphic* g = targetGraphic_.Get()) {
        return g;
    }
    return HasGameObject() ? GetComponent<Graphic>() : nullptr;
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    if (Graphic* old = TargetGraphic(); old != nullptr && old != graphic) {
        old->SetTint(Color::White());
    }
    targetGraphic_ = graphic;
    ApplyTint();
}

void Selectable::SetColors(const SelectableColors& colors)
{
    colors_ = colors;
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData&)
{
    if (Responds()) {
        pressed_ = true;
        ApplyTint();
    }
}

void Selectable::OnPointerUp(const PointerEventData&)
{
    // Not guarded by Responds, so a press is cleared even if the control stopped responding while
    // it was held.
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData&)
{
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable()
{
    pressed_ = false;
    if (Graphic* g = TargetGraphic()) {
        g->SetTint(Color::White());
    }
}

void Selectable::ApplyTint()
{
    Graphic* g = TargetGraphic();
    if (g == nullptr) {
        return;
    }
    if (!interactable_) {
        g->SetTint(colors_.DisabledColor);
    } else if (pressed_) {
        g->SetTint(colors_.PressedColor);
    } else {
        g->SetTint(colors_.NormalColor);
    }
}

} // namespace engine
