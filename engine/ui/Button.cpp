/*
 * Passes a click on to onClick's listeners, but only while Responds() holds.
 */
#include "engine/ui/Button.h"

#include "engine/assets/ComponentRegistry.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&)
{
    if (Responds()) {
        onClick.Invoke();
    }
}

REGISTER_COMPONENT(Button);

} // namespace engine
