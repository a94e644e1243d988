/*
 * Turns calls registered by name in Awake into calls on an IEnemyAttack. Both handlers go through
 * FindAttack, which reports a missing target, so they only need to skip null.
 */
#include "game/Characters/EnemyAnimHandler.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "game/Characters/IEnemyAttack.h"

namespace game {

void EnemyAnimHandler::Awake()
{
    RegisterInvoke("Attack", &EnemyAnimHandler::Attack);
    RegisterInvoke("RandomAttack", &EnemyAnimHandler::RandomAttack);
}

IEnemyAttack* EnemyAnimHandler::FindAttack(const char* call)
{
    // Searched anew on every call and never stored, so no pointer can outlive the attack component
    // between two events.
    IEnemyAttack* const attack = GetComponentInParent<IEnemyAttack>();
    if (attack == nullptr) {
        Log::Error("EnemyAnimHandler on \"{}\": {} found no IEnemyAttack on the model or above it", gameObject().name,
                   call);
    }
    return attack;
}

void EnemyAnimHandler::RandomAttack()
{
    if (IEnemyAttack* const attack = FindAttack("RandomAttack")) attack->RandomAttack();
}

void EnemyAnimHandler::Attack()
{
    if (IEnemyAttack* const attack = FindAttack("Attack")) attack->Attack();
}

REGISTER_COMPONENT(EnemyAnimHandler);

} // namespace game
