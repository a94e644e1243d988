#pragma once

// A dash with a warning: first a line from the enemy grows to the dash's
// full length over DashWarningDuration seconds while its direction turns
// toward the player at DashCorrectSpeed degrees per second; then the enemy
// runs DashLength at dashSpeed in the direction reached, and the task succeeds.
// With WarningEnabled off the dash starts at the first tick.
//
//     { "type": "Dash", "dashSpeed": 18, "DashLength": 9, "WarningEnabled": true,
//       "DashWarningDuration": 0.8, "DashCorrectSpeed": 50, "WarningWidth": 0.25,
//       "lineMaterial": { "Color": [1, 0.2, 0.2, 0.8] }, "dashAnimTriggerName": "Dash" }

#include <limits>
#include <string>

#include "engine/bt/Node.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/Characters/EnemyMover.h"
#include "game/Common.h"

namespace game {

class Dash final : public bt::Action {
    ENGINE_BT_NODE(Dash)
    Dash() = default;
    Dash(const Dash& other);

    bt::Shared<float> dashSpeed;
    bt::Shared<float> DashLength;
    float DashDuration = 0.0f;
    bt::Shared<std::string> dashAnimTriggerName;
    Vector3 dashDestination;
    Vector3 dashDir;
    Ref<Animator> animator;
    Ref<Rigidbody> rb;
    bt::Shared<float> WarningWidth;
    bt::Shared<bool> WarningEnabled;
    bt::Shared<float> DashWarningDuration;
    // Degrees per second.
    bt::Shared<float> DashCorrectSpeed = 50.0f;
    Ref<LineRenderer> line;
    bt::Shared<Material> lineMaterial;
    float timeTicker = 0.0f;
    float dashTimeTicker = 0.0f;
    float DashStartTime = std::numeric_limits<float>::infinity();
    float WarningStartTime = 0.0f;
    Ref<EnemyMover> _mover;
    bool FinishWarning = false;

    void OnFinishWarning();
    void OnFinishDash();

    template <class V>
    void Fields(V& v)
    {
        Node::Fields(v);
        v("dashSpeed", dashSpeed);
        v("DashLength", DashLength);
        v("dashAnimTriggerName", dashAnimTriggerName);
        v("WarningWidth", WarningWidth);
        v("WarningEnabled", WarningEnabled);
        v("DashWarningDuration", DashWarningDuration);
        v("DashCorrectSpeed", DashCorrectSpeed);
        v("lineMaterial", lineMaterial);
    }

protected:
    void OnAwake() override;
    void OnStart() override;
    bt::TaskStatus OnUpdate() override;
    void OnFixedUpdate() override;
};

} // namespace game
