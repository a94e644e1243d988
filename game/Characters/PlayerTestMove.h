#pragma once

// A keyboard mover for test scenes: each physics step the body moves by the
// "Horizontal" and "Vertical" axes times Speed. No chain, no freeze, no facing.
//
// In a template: { "type": "PlayerTestMove", "Speed": 5 }

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/Common.h"

namespace game {

class PlayerTestMove final : public Behaviour {
    ENGINE_COMPONENT(PlayerTestMove)
public:
    PlayerTestMove() = default;
    PlayerTestMove(const PlayerTestMove& other) : Behaviour(other), Speed(other.Speed) {}
    PlayerTestMove& operator=(const PlayerTestMove&) = delete;

    float Speed = 0.0f;
    Ref<Rigidbody> rg;

    template <class V>
    void Fields(V& v)
    {
        v("Speed", Speed);
    }

protected:
    void Start() override;
    void FixedUpdate() override;
};

} // namespace game
