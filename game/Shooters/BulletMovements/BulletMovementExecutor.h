#pragma once

// Drives one movement module instance on its bullet: initialises it once,
// steps it every frame and forwards the bullet's hits to it. The assembly adds
// one executor per module listed in the configuration, in list order.

#include <memory>

#include "engine/core/Behaviour.h"
#include "game/Common.h"
#include "game/Dmgs/IDamageGiver.h"
#include "game/Shooters/BulletMovements/BulletMovementInstance.h"

namespace game {

class BulletMovementExecutor : public Behaviour, public IDamageGiver {
    ENGINE_COMPONENT(BulletMovementExecutor)
public:
    BulletMovementExecutor() = default;
    // An instance belongs to one bullet: a copy drives nothing until given its own.
    BulletMovementExecutor(const BulletMovementExecutor& other) : Behaviour(other) {}
    BulletMovementExecutor& operator=(const BulletMovementExecutor&) = delete;

    std::shared_ptr<BulletMovementInstance> move;

    // Keeps Move, points it at this bullet, then runs its Init.
    void Init(std::shared_ptr<BulletMovementInstance> Move);

    // The hit reaches the module; the character is not passed on.
    void OnGiveDamage(Character& character) override;

protected:
    void Update() override;
};

} // namespace game
