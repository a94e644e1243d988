#pragma once

// Reappearing: the enemy is put at the first of the level's spawn points in
// random order and the start effect plays there for the move's time, the
// enemy turning toward the player; at the end the effect is removed, the end
// effect plays and the model is shown.
//
//     { "type": "FlashEnd", "MaxMoveTime": 0.6, "StartParticles": "templates/fx/Flash.json",
//       "EndParticles": "templates/fx/FlashEnd.json" }

#include "engine/assets/TemplateRef.h"
#include "engine/core/Ref.h"
#include "game/Characters/MoveAction.h"

namespace game {

class FlashEnd final : public MoveAction {
    ENGINE_BT_NODE(FlashEnd)
    FlashEnd() = default;
    FlashEnd(const FlashEnd& other) : MoveAction(other), StartParticles(other.StartParticles), EndParticles(other.EndParticles) {}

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
