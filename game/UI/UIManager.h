#pragma once

// The scene's UI: the one canvas every panel, follow label and damage number
// is made on, and the damage-number settings. A component on the scene's UI
// object, with the canvas among its children; Init (once per scene load, on
// the game's first frame) finds it. Reloading the scene makes a new manager
// and canvas, and the old scene's panels go with it.
//
// Everything made here becomes the last child of its parent, so it is drawn above
// everything made before it there. Panels go on the canvas itself; the world-anchored
// UI (damage numbers, follow labels) goes on the canvas's WorldUI layer when the data
// names one: a child drawn before every panel, so numbers and labels stay under the
// HUD and the screens.
//
// In data:
//   { "type": "UIManager", "DamageUI": "Resources/UI/DamageNumber.json",
//     "NormalDmgFont": "Resources/UI/Fonts/DamageNormal.json",
//     "BlueTFont": "Resources/UI/Fonts/DamageBlue.json", "HurtDmgFont": "Resources/UI/Fonts/DamageHurt.json",
//     "DmgTextOffset": [0, 0.8, 0], "WorldUI": "Canvas/WorldUI" }

#include "engine/assets/AssetRef.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/TemplateRef.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAsset.h"
#include "game/Common.h"
#include "game/Utils/Singleton.h"

namespace game {

class UIController;
class UIPanel;

class UIManager : public Singleton<UIManager> {
    ENGINE_COMPONENT(UIManager)
    UIManager() = default;

    // When a follow label moves: after the camera has moved for the frame, each
    // frame, or each physics step.
    enum class UIFollowUpdate { OnVistrelUpdate = 0, OnFrameUpdate = 1, OnPhysicsUpdate = 2 };
    friend ENGINE_ENUM_NAMES(UIFollowUpdate, OnVistrelUpdate, OnFrameUpdate, OnPhysicsUpdate)

    // Found by Init: the first canvas among the manager's children.
    Ref<Canvas> _canvas;
    // Found by Init: the screen flow on the manager's own object.
    Ref<UIController> _controller;
    // Found by Init: the camera on the manager's own object (may be absent).
    Ref<Camera> UICamera;
    Ref<Camera> ZoomCamera;
    // The damage-number template: a label on its own object, optionally a
    // TweenPlayer pop.
    TemplateRef DamageUI;
    AssetRef<FontAsset> NormalDmgFont;
    AssetRef<FontAsset> BlueTFont;
    // The font of damage the player takes (optional).
    AssetRef<FontAsset> HurtDmgFont;
    // The layer under the canvas for damage numbers and follow labels; the canvas itself when unset.
    Ref<Transform> WorldUI;
    // World offset of a damage number above the character hit.
    Vector3 DmgTextOffset;

    void Init();

    // A copy of the panel's object as the canvas's last child (unit scale, at
    // the canvas origin, the template's size); not opened. Null with an error
    // line when there is no canvas.
    GameObject* CreatUIPanel(const UIPanel& panel);
    // Closes every panel in the scene whose level matches.
    void ClosePanelWithLevel(int level);

    // A copy of `followUI` on the canvas that follows UITarget's position plus
    // `offset` on screen (after each camera move). Removing it is the caller's.
    GameObject* CreateFollowUI(const GameObject* followUI, GameObject* UITarget, Vector3 offset);
    // A damage number for `damage`, placed once over UITarget; it removes
    // itself 4 seconds of game time after its first frame.
    GameObject* CreateDamageUI(GameObject* UITarget, float damage);

    template <class V>
    void Fields(V& v)
    {
        v("ZoomCamera", ZoomCamera);
        v("DamageUI", DamageUI);
        v("NormalDmgFont", NormalDmgFont);
        v("BlueTFont", BlueTFont);
        v("HurtDmgFont", HurtDmgFont);
        v("DmgTextOffset", DmgTextOffset);
        v("WorldUI", WorldUI);
    }

private:
    // The canvas's transform, or null with an error line naming `what`.
    Transform* CanvasFor(const char* what);
    // WorldUI when it lies on the canvas, else the canvas.
    Transform* WorldLayerFor(const char* what);
};

} // namespace game
