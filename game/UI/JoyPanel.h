#pragma once

// The on-screen joystick, a panel of its own. A touch on its area shows the
// base (moveJoyObj) where the finger went down and starts the drag tracker;
// every physics step the knob (moveJoyCenter) follows the drag, held within
// MaxDragRange of the base's centre, and the panel broadcasts "DraggingEvent"
// with the drag flag and the drag vector for the player's mover.
//
// The drag vector carries the two drag axes in X and Z (Y is 0), with a length
// above 1 / MaxDragRange and at most 1. A drag counts once the finger is more
// than 1 unit from where it went down; after that, coming back inside that
// unit keeps the last direction until the finger lifts. Leaving the panel's
// area does not end a drag.
//
// A joystick that is disabled or removed in the middle of a drag lets go of
// it: the base hides, the tracker ends, and a last broadcast says no drag, so
// the player does not run on with nobody steering.
//
// A soft disable request waits until no drag is counted, then stops the panel
// taking touches; only disabling and enabling the panel again brings it back.
//
// In data (next to a UIDragUtils and an Image that takes touches):
//   { "type": "JoyPanel", "level": 0, "PanelNode": "Node", "moveJoyObj": "Node/Base",
//     "moveJoyCenter": "Node/Base/Knob", "MaxDragRange": 100 }

#include "engine/assets/FieldRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "game/Common.h"
#include "game/UI/UIPanel.h"
#include "game/Utils/UIDragUtils.h"

namespace game {

class JoyPanel : public UIPanel, public IPointerDownHandler, public IPointerUpHandler, public IPointerExitHandler {
    ENGINE_COMPONENT(JoyPanel)
public:
    JoyPanel() = default;
    // A copy takes the settings and starts released.
    JoyPanel(const JoyPanel& other);
    JoyPanel& operator=(const JoyPanel&) = delete;

    Ref<UIDragUtils> _drag;
    Ref<GameObject> moveJoyObj;
    Ref<GameObject> moveJoyCenter;
    // How far the knob travels from the base's centre, in the drag tracker's units.
    float MaxDragRange = 100.0f;
    bool IsDragging = false;
    Vector3 DragVector;
    bool AcceptInput = false;
    Ref<Image> DetectImage;
    bool RequireDisable = false;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;

    void HideJoy();
    // Stops taking touches, hides the base and refuses new drags.
    void OnDisableJoyPanel();
    // Asks for OnDisableJoyPanel once no drag is counted.
    void OnSoftDisableJoyPanel();

    template <class V>
    void Fields(V& v)
    {
        UIPanel::Fields(v);
        v("moveJoyObj", moveJoyObj);
        v("moveJoyCenter", moveJoyCenter);
        v("MaxDragRange", MaxDragRange, Above(0));
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;
};

} // namespace game
