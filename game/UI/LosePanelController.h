#pragma once

// The lose screen: its restart button closes the screen, then loads "Level1"
// anew (a pausing lose screen lets the clock run again before the load).
//
// In data: { "type": "LosePanelController", "PauseGame": true, "RestartBtn": "Node/Restart" }

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Common.h"
#include "game/UI/UIPanelController.h"

namespace game {

class LosePanelController : public UIPanelController {
    ENGINE_COMPONENT(LosePanelController)
    LosePanelController() = default;
    LosePanelController(const LosePanelController& other);
    LosePanelController& operator=(const LosePanelController&) = delete;

    Ref<Button> RestartBtn;
    // Placed in the layout; no step uses it.
    Ref<Button> ReviveBtn;

    void Restart();

    template <class V>
    void Fields(V& v)
    {
        UIPanelController::Fields(v);
        v("RestartBtn", RestartBtn);
        v("ReviveBtn", ReviveBtn);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
