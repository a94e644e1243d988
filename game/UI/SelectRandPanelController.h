#pragma once

// The random-selection screen: its button opens the property panel
// (WeaponPropertyRandPanel) above it and the selection screen stays. This
// screen stops the game clock while it is open, whatever PauseGame says; if it
// goes away without closing, the clock runs again.
//
// In data: { "type": "SelectRandPanelController", "EnterRandPanelBtn": "Node/Enter",
//            "WeaponPropertyRandPanel": "templates/ui/WeaponPropertyNewPanel.json" }

#include "engine/assets/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Common.h"
#include "game/UI/UIPanelController.h"

namespace game {

class SelectRandPanelController : public UIPanelController {
    ENGINE_COMPONENT(SelectRandPanelController)
    SelectRandPanelController() = default;
    // A copy holds no pause.
    SelectRandPanelController(const SelectRandPanelController& other);
    SelectRandPanelController& operator=(const SelectRandPanelController&) = delete;

    Ref<Button> EnterRandPanelBtn;
    // A panel template.
    TemplateRef WeaponPropertyRandPanel;

    void OnOpenPanel() override;
    void OnClosePanel() override;
    void EnterRand();

    template <class V>
    void Fields(V& v)
    {
        UIPanelController::Fields(v);
        v("EnterRandPanelBtn", EnterRandPanelBtn);
        v("WeaponPropertyRandPanel", WeaponPropertyRandPanel);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool stoppedTime_ = false;
};

} // namespace game
