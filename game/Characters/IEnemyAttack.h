#pragma once

// How behaviour-tree tasks and animation events make an enemy attack. Found on
// the enemy's object (or, from its animated model, the nearest ancestor that
// has one) at the moment of use.

namespace game {

class IEnemyAttack {
public:
    virtual ~IEnemyAttack() = default;
    // The attack animation begins: the enemy stops where it is.
    virtual void AttackAnimStart() = 0;
    // Fires the first pattern.
    virtual void Attack() = 0;
    // Fires the pattern at index; nothing for an index past the list.
    virtual void Attack(int index) = 0;
    // Fires one pattern chosen uniformly at random.
    virtual void RandomAttack() = 0;
};

} // namespace game
