#pragma once

// An on / off control: a click flips IsOn and calls onValueChanged's listeners
// with the new value. Its Graphic (a check mark) is enabled while it is on.
//
// In data: { "type": "Toggle", "IsOn": false, "Graphic": "Box/Check", "Interactable": true }

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle final : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle)
    Toggle() = default;
    Toggle(const Toggle& other);

    UIEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    // Calls the listeners only when the value changes and `notify` is set.
    void SetIsOn(bool on, bool notify = true);

    Graphic* CheckGraphic() const { return graphic_.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    void OnPointerClick(const PointerEventData& eventData) override;

    template <class V>
    void Fields(V& v)
    {
        Selectable::Fields(v);
        v("IsOn", isOn_);
        v("Graphic", graphic_);
    }

protected:
    void OnEnable() override;

private:
    void ShowCheck();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
};

} // namespace engine
