#pragma once

// Aiming: for Duration seconds a line joins the enemy to the player while the
// enemy turns toward it and the aim bool is held on its animation controller;
// then the line is hidden and the task succeeds. The line deals no damage:
// the shot that follows the aim is the tree's next task (an Attack, or a
// move's StartWeapon). An aim cut short (the task aborted) carries its time
// over to the next run; a completed one starts the next from 0.
//
//     { "type": "LaserToPlayer", "Duration": 1, "aimAnimatorTriggerName": "Aim",
//       "lineMat": { "Color": [1, 0.2, 0.5, 0.7] } }

#include <limits>
#include <string>

#include "engine/bt/Node.h"
#include "engine/core/Ref.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/Characters/EnemyMover.h"
#include "game/Common.h"

namespace game {

class LaserToPlayer final : public bt::Action {
    ENGINE_BT_NODE(LaserToPlayer)
    LaserToPlayer() = default;
    LaserToPlayer(const LaserToPlayer& other)
        : bt::Action(other),
          Duration(other.Duration),
          lineMat(other.lineMat),
          aimAnimatorTriggerName(other.aimAnimatorTriggerName)
    {
    }

    // Set when an aim completes.
    float StartAttackTime = -std::numeric_limits<float>::infinity();
    // Seconds.
    float Duration = 0.0f;
    float tickTime = 0.0f;
    Ref<LineRenderer> line;
    Material lineMat;
    Ref<Animator> animator;
    Ref<EnemyMover> enemyMover;
    // The name of an animation bool.
    std::string aimAnimatorTriggerName;

    template <class V>
    void Fields(V& v)
    {
        Node::Fields(v);
        v("Duration", Duration);
        v("lineMat", lineMat);
        v("aimAnimatorTriggerName", aimAnimatorTriggerName);
    }

protected:
    void OnAwake() override;
    void OnStart() override;
    bt::TaskStatus OnUpdate() override;
};

} // namespace game
