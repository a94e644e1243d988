#pragma once

// The start screen: its start button raises "EnterLevel" (the level starts,
// the HUD and joystick open), then the start screen closes.
//
// In data: { "type": "StartPanelController", "StartButton": "Node/Start" }

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Common.h"
#include "game/UI/UIPanelController.h"

namespace game {

class StartPanelController : public UIPanelController {
    ENGINE_COMPONENT(StartPanelController)
    StartPanelController() = default;
    StartPanelController(const StartPanelController& other);
    StartPanelController& operator=(const StartPanelController&) = delete;

    Ref<Button> StartButton;
    // Placed in the layout; no step uses it.
    Ref<Button> UpgradeButton;

    void OnClickStartButton();

    template <class V>
    void Fields(V& v)
    {
        UIPanelController::Fields(v);
        v("StartButton", StartButton);
        v("UpgradeButton", UpgradeButton);
    }

protected:
    // Hooks the start button up; disabling removes every listener of its click.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
