/*
 * Registers the win screen's panel type and switches on its extra part.
 */
#include "game/UI/WinPanel.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/UI/UIElementController.h"

namespace game {

REGISTER_COMPONENT(WinPanel);

void WinPanel::Win() { UIElementController::SetEnable(winUI.Get(), true); }

} // namespace game
