#pragma once

// A pressable control: a click (down and up on it) calls onClick's listeners in
// the order they were added, while it is interactable and enabled on an active
// object. A button that is not interactable still takes the touch (nothing
// under it is pressed) but calls nobody, and shows DisabledColor.
//
// In data: { "type": "Button", "Interactable": true, "Colors": { ... } }
// (listeners are added by code; a copy starts with none).

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)
    Button() = default;
    Button(const Button& other) : Selectable(other), IPointerClickHandler() {}

    UIEvent<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;

    template <class V>
    void Fields(V& v)
    {
        Selectable::Fields(v);
    }
};

} // namespace engine
