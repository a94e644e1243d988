#pragma once

// Base of the controls a player presses (Button, Toggle): whether it responds
// (Interactable) and how that shows. Its target graphic (the one named, else
// the first Graphic on its own object) is tinted NormalColor, PressedColor while
// the pointer is held on it, or DisabledColor while it is not interactable.
//
// Fields in data: "Interactable": true, "TargetGraphic": "path/in/template",
//   "Colors": { "NormalColor": [1,1,1,1], "PressedColor": [...], "DisabledColor": [...] }

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

struct SelectableColors {
    Color NormalColor = Color::White();
    Color PressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color DisabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);

    template <class V>
    void Fields(V& v)
    {
        v("NormalColor", NormalColor);
        v("PressedColor", PressedColor);
        v("DisabledColor", DisabledColor);
    }
};

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerExitHandler {
public:
    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool on);
    bool IsPressed() const { return pressed_; }

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const SelectableColors& Colors() const { return colors_; }
    void SetColors(const SelectableColors& colors);

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;

    template <class V>
    void Fields(V& v)
    {
        v("Interactable", interactable_);
        v("TargetGraphic", targetGraphic_);
        v("Colors", colors_);
    }

protected:
    Selectable() = default;
    Selectable(const Selectable& other);
    Selectable& operator=(const Selectable&) = delete;

    void OnEnable() override;
    void OnDisable() override;

    // Pointer presses count only on an active, enabled, interactable control.
    bool Responds() const { return interactable_ && IsActiveAndEnabled(); }
    void ApplyTint();

private:
    Ref<Graphic> targetGraphic_;
    SelectableColors colors_;
    bool interactable_ = true;
    bool pressed_ = false;
};

} // namespace engine
