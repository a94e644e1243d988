#pragma once

// Where a UI element sits on the screen, as the player would point at it.

#include "engine/core/GameObject.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UISystem.h"

namespace game::screentest {

// The element's rectangle in screen pixels (from the bottom-left), laid out as
// it is drawn now. Empty when the element is not under a canvas.
inline engine::UIRect ScreenRectOf(const engine::GameObject& element)
{
    if (engine::UISystem* ui = engine::UISystem::Current()) ui->Layout();
    return engine::UISystem::ScreenRectOf(element);
}

} // namespace game::screentest
