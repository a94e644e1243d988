#pragma once

// A screen of the game. A panel template carries a UIPanel and, usually, one
// UIPanelController on the same object; CreatePanel on the template makes a
// fresh copy on the UI canvas (drawn above everything made before it) and
// opens it; ClosePanel hides it, runs the close steps and destroys it.
// Nothing is reused: every opening is a new copy.
//
// Opening, in order: the copy is made (its creation and enable steps run
// inside), PanelNode is shown, then OnOpenPanel (the controller's open step,
// which pauses the game when its PauseGame is set). The copy's first-frame
// steps run in the next frame. A panel closed during its own creation (a
// controller closing itself in its enable step) is not opened afterwards.
// Closing happens once; a second ClosePanel does nothing.
//
// In data:
//   { "type": "UIPanel", "level": 1, "DefaultState": true, "PanelNode": "Node" }

#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Common.h"
#include "game/Utils/EventObj.h"

namespace game {

// A record declared beside the panels: an event asset and a switch. No panel
// holds one and nothing reads it.
//
// In data: { "eveObj": "events/Upgrade.json", "Active": true }
struct switchEvents {
    AssetRef<EventObj> eveObj;
    bool Active = false;

    template <class V>
    void Fields(V& v)
    {
        v("eveObj", eveObj);
        v("Active", Active);
    }
};

class UIPanel : public Behaviour {
    ENGINE_COMPONENT(UIPanel)
    UIPanel() = default;
    // A copy is a new screen: neither opened nor closed.
    UIPanel(const UIPanel& other);
    UIPanel& operator=(const UIPanel&) = delete;

    // Matched by UIManager::ClosePanelWithLevel; plays no part in drawing order.
    int level = 0;
    // Whether PanelNode shows in the panel's default state.
    bool DefaultState = true;
    // The content node: shown on open, hidden on close.
    Ref<Transform> PanelNode;

    // Called on a template (or any panel): a new copy on the canvas, opened.
    // Null (error line) when the UI manager or its canvas is missing.
    GameObject* CreatePanel() const;
    // Shows PanelNode, then OnOpenPanel. Does nothing once the panel is closed.
    void OpenPanel();
    // Hides PanelNode, runs OnClosePanel, destroys the panel's object at the
    // end of the frame. Only the first call does anything.
    void ClosePanel();
    void SetToDefaultState();

    bool IsOpened() const { return opened_; }
    bool IsClosed() const { return closed_; }

    // A copy of `ui` on the canvas (not under the panel); returns it.
    virtual GameObject* AddChildUI(const GameObject& ui);
    // Hand the step to the UIPanelController on this object, if there is one.
    virtual void OnOpenPanel();
    virtual void OnClosePanel();

    template <class V>
    void Fields(V& v)
    {
        v("level", level);
        v("DefaultState", DefaultState);
        v("PanelNode", PanelNode);
    }

private:
    void ShowNode(bool shown, const char* step);

    bool opened_ = false;
    bool closed_ = false;
};

// Puts every panel under its object (inactive ones included) into its default state.
class UITool final : public Behaviour {
    ENGINE_COMPONENT(UITool)
    UITool() = default;

    void SetDefaultUI();
};

// Debug key U: each press opens the first template of DebugPanel.
class UIDebug final : public Behaviour {
    ENGINE_COMPONENT(UIDebug)
    UIDebug() = default;

    // Panel templates (each with a UIPanel).
    std::vector<TemplateRef> DebugPanel;

    template <class V>
    void Fields(V& v)
    {
        v("DebugPanel", DebugPanel);
    }

protected:
    void Update() override;
};

} // namespace game
