#pragma once

// Keeps a UI element over a world object: the element's local position on the
// canvas becomes the screen point of the target's position plus Offset, seen
// through the main camera. In the default mode it moves after the camera rig
// has moved the camera for the frame, so the label sits against the very view
// that is drawn; the other modes move it each frame or each physics step.
// A target that is gone leaves the label where it was last placed.
//
// UIManager::CreateFollowUI adds one at run time; a template may carry one
// to choose another mode:
//   { "type": "UIFollower", "Target": null, "Offset": [0, 1, 0], "update": "OnFrameUpdate" }

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"
#include "game/UI/UIManager.h"

namespace game {

class UIFollower final : public Behaviour {
    ENGINE_COMPONENT(UIFollower)
    UIFollower() = default;
    // A copy starts unsubscribed.
    UIFollower(const UIFollower& other);
    UIFollower& operator=(const UIFollower&) = delete;

    Ref<GameObject> Target;
    Vector3 Offset;
    UIManager::UIFollowUpdate update = UIManager::UIFollowUpdate::OnVistrelUpdate;

    void UpdateUI();
    void SetTarget(GameObject* target) { Target = target; }
    void SetOffset(Vector3 offset) { Offset = offset; }

    // Where `element` goes among its parent's children so that it shows over the
    // world point `world`; false (nothing computed) without a main camera.
    static bool CanvasPlace(const Transform& element, Vector3 world, Vector3& localOut);

    template <class V>
    void Fields(V& v)
    {
        v("Target", Target);
        v("Offset", Offset);
        v("update", update);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    // Whether UpdateUI is on the UI system's after-camera notice.
    bool subscribed_ = false;
};

} // namespace game
