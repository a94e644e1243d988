#pragma once

// Vanishing: the start effect plays where the enemy stands for the move's
// time; at the end it is removed, the end effect plays there and the enemy's
// model is hidden.
//
//     { "type": "FlashStart", "MaxMoveTime": 0.6, "StartParticles": "templates/fx/Flash.json",
//       "EndParticles": "templates/fx/FlashEnd.json" }

#include "engine/assets/TemplateRef.h"
#include "engine/core/Ref.h"
#include "game/Characters/MoveAction.h"

namespace game {

class FlashStart final : public MoveAction {
    ENGINE_BT_NODE(FlashStart)
    FlashStart() = default;
    FlashStart(const FlashStart& other) : MoveAction(other), StartParticles(other.StartParticles), EndParticles(other.EndParticles) {}

    bt::Shared<TemplateRef> StartParticles;
    bt::Shared<TemplateRef> EndParticles;
    // The start effect on screen.
    Ref<GameObject> CurrentStartParticles;

    void Moving() override;

    template <class V>
    void Fields(V& v)
    {
        MoveAction::Fields(v);
        v("StartParticles", StartParticles);
        v("EndParticles", EndParticles);
    }

protected:
    void OnStart() override;
    bt::TaskStatus OnUpdate() override;
    void OnEnd() override;
};

} // namespace game
