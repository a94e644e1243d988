/*
 * AddEffect puts functions bound to this object on the chains and notes each joined chain in
 * applied_. RemoveEffect works from that record, not from the player's present slots, so a weapon
 * that has since left its slot is still released. The object must stay at the same address in
 * between, and pairing the two calls is up to the caller, as neither checks Applied().
 */
#include "game/Characters/StarEffect.h"

#include "engine/math/Mathf.h"
#include "game/Characters/Character.h"
#include "game/Characters/CharacterMover.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Managers/LevelManager.h"
#include "game/Shooters/Shooter.h"
#include "game/Weapon/Weapon.h"

namespace game {

void StarEffect::AddEffect()
{
    const LevelManager* const level = LevelManager::Instance();
    if (level == nullptr || !level->PlayerExist()) return;
    GameObject& player = level->CurrentPlayer->gameObject();
    const Processer<float>::Modifier cd(this, &StarEffect::AddAttackSpeed);
    const Processer<int>::Modifier damage(this, &StarEffect::AttackUp);
    if (const PlayerWeapon* const holder = player.GetComponent<PlayerWeapon>()) {
        for (const std::shared_ptr<Weapon>& weapon : holder->weapons) {
            if (!weapon) continue;
            weapon->CDProcessor.AddProcessor(cd);
            applied_.weapons.push_back(weapon);
            if (weapon->_shooter) {
                weapon->_shooter->DmgPropertyProcessor->AddProcessor(damage);
                // Recorded apart from the weapon, so this very chain is left later even if the
                // weapon is gone or holds another shooter.
                applied_.damage.push_back(weapon->_shooter->DmgPropertyProcessor);
            }
        }
    }
    if (CharacterMover* const mover = player.GetComponent<CharacterMover>()) {
        mover->SpeedProcessor.AddProcessor(Processer<float>::Modifier(this, &StarEffect::AddSpeed));
        applied_.mover = mover;
    }
    // Set once a player was found, even one with no weapons and no mover.
    applied_.any = true;
}

void StarEffect::RemoveEffect()
{
    // No modifier is stored; these are rebuilt from the same object and functions that AddEffect
    // used.
    const Processer<float>::Modifier cd(this, &StarEffect::AddAttackSpeed);
    const Processer<int>::Modifier damage(this, &StarEffect::AttackUp);
    for (const std::weak_ptr<Weapon>& entry : applied_.weapons) {
        if (const std::shared_ptr<Weapon> weapon = entry.lock()) weapon->CDProcessor.RemoveProcessor(cd);
    }
    for (const std::weak_ptr<Processer<int>>& entry : applied_.damage) {
        if (const std::shared_ptr<Processer<int>> chain = entry.lock()) chain->RemoveProcessor(damage);
    }
    if (CharacterMover* const mover = applied_.mover.Get()) {
        mover->SpeedProcessor.RemoveProcessor(Processer<float>::Modifier(this, &StarEffect::AddSpeed));
    }
    applied_.Clear();
}

// With AttackSpeedUp 0.25, a cool-down of 2 becomes 1.6. Fields keeps the bonus above -1, so the
// divisor stays positive.
float StarEffect::AddAttackSpeed(float value) { return value * (1.0f / (1.0f + AttackSpeedUp)); }

// With DmgUp 0.5, 3 gives 4.5 and rounds to 4, while 5 gives 7.5 and rounds to 8. A small bonus
// can vanish: 0.05 on 9 gives 9.45, still 9.
int StarEffect::AttackUp(int value) { return Mathf::RoundHalfEven((1.0f + DmgUp) * static_cast<float>(value)); }

float StarEffect::AddSpeed(float value) { return SpeedUp + value; }

} // namespace game
