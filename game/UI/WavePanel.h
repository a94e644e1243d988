#pragma once

// A panel kind of its own that adds nothing to UIPanel.
//
// In data: { "type": "WavePanel", "level": 2, "DefaultState": false, "PanelNode": "Node" }

#include "game/Common.h"
#include "game/UI/UIPanel.h"

namespace game {

class WavePanel : public UIPanel {
    ENGINE_COMPONENT(WavePanel)
    WavePanel() = default;
    WavePanel(const WavePanel& other) : UIPanel(other) {}
    WavePanel& operator=(const WavePanel&) = delete;

    template <class V>
    void Fields(V& v)
    {
        UIPanel::Fields(v);
    }
};

} // namespace game
