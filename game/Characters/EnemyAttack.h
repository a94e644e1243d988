#pragma once

// An enemy's attack patterns: SimpleShooters, usually on its child objects,
// fired by index, the first, or one at random. RandomAttack writes the number
// of patterns to the log.
//
// In a template: { "type": "EnemyAttack", "shooter": ["Guns/Volley", "Guns/Ring"] }

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/Characters/IEnemyAttack.h"
#include "game/Common.h"
#include "game/Shooters/SimpleShooter.h"

namespace game {

class EnemyAttack final : public Behaviour, public IEnemyAttack {
    ENGINE_COMPONENT(EnemyAttack)
public:
    std::vector<Ref<SimpleShooter>> shooter;

    void AttackAnimStart() override;
    void Attack() override;
    void Attack(int index) override;
    void RandomAttack() override;

    template <class V>
    void Fields(V& v)
    {
        v("shooter", shooter);
    }

private:
    void Fire(std::size_t index, const char* how);
};

} // namespace game
