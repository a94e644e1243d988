#pragma once

// The win screen's panel: a UIPanel with an extra part, winUI, that Win shows.
//
// In data: { "type": "WinPanel", "level": 3, "DefaultState": false, "PanelNode": "Node",
//            "winUI": "Node/Card/Title" }

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Common.h"
#include "game/UI/UIPanel.h"

namespace game {

class WinPanel : public UIPanel {
    ENGINE_COMPONENT(WinPanel)
    WinPanel() = default;
    WinPanel(const WinPanel& other) : UIPanel(other), winUI(other.winUI) {}
    WinPanel& operator=(const WinPanel&) = delete;

    Ref<GameObject> winUI;

    // Activates winUI; nothing calls it.
    void Win();

    template <class V>
    void Fields(V& v)
    {
        UIPanel::Fields(v);
        v("winUI", winUI);
    }
};

} // namespace game
