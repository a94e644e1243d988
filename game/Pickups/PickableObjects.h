#pragma once

// The base of every collectible on the field. A pickup arrives as the bullet of
// a loot shooter, joins the level's pickup list on its first frame, cannot be
// collected for EnableDelay seconds (its collider stays off), flies toward the
// player once "FinishEquipWeapon" has been raised, and is handed to its kind's
// OnPick when a player-team character touches it. The base OnPick removes the
// pickup from the field; each kind adds its effect.
//
//     { "type": "Coin", "Value": 1, "Info": "", "EnableDelay": 0.5 }
//
// A pickup is collected once, however many overlaps it sees before its
// destroy takes effect.

#include <string>

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "game/Common.h"
#include "game/Utils/Feedback.h"

namespace game {

class Character;

class PickableObjects : public Behaviour {
    ENGINE_COMPONENT(PickableObjects)
public:
    // Each frame of the pull closes this share of the distance to the player.
    static constexpr float kPullShare = 0.1f;
    static constexpr const char* kLabelResource = "UI/PickableText";

    float EnableDelay = 0.5f;
    Feedback PickFeedback;
    Ref<Collider> _collider;
    // Game-clock time of the first frame.
    float StartTime = 0.0f;
    // The label template, loaded when a label is needed.
    const GameObject* InfoObj = nullptr;
    // The label text; empty means no label.
    std::string Info;
    Color infoColor = Color::White();
    Vector3 InfoOffset{0.0f, -1.0f, 0.0f};
    // The label made for this pickup.
    Ref<GameObject> info;
    bool Pickable = true;
    // Only ever set: once on its way, a pickup never stops following the player.
    bool moveToPlayer = false;

    // Collects the pickup for `character`. The base removes it from the field:
    // off the level's list, the feedback, the label and the object destroyed.
    virtual void OnPick(Character& character);

    // True once a touch has collected it.
    bool IsPicked() const { return picked_; }

    template <class V>
    void Fields(V& v)
    {
        v("EnableDelay", EnableDelay, Ranges::Delay);
        v("PickFeedback", PickFeedback);
        v("Info", Info);
        v("infoColor", infoColor);
        v("InfoOffset", InfoOffset);
        v("Pickable", Pickable);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnTriggerStay(GameObject& other) override;
    // A label left behind would float over the place the pickup lay.
    void OnDestroy() override;

private:
    void SetMoveToPlayer();
    void CreateLabel();

    bool picked_ = false;
};

} // namespace game
