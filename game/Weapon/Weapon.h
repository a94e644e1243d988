#pragma once

// The run-time weapon behind one of the player's three slots and behind each
// weapon dropped as a pickup. It is made from a WeaponConfig and owns its own
// shooter, built from the asset's shooter configuration. It fires that
// shooter whenever its cool-down has passed and an enemy is registered, and
// it carries a level (0 to MaxLv) whose upgrades add the damage bonuses of the
// asset's rows, up to three rolled random properties and one state per
// conditional property of its asset. Everything a weapon changes it changes by
// adding functions to modifier chains: the shooter's and its own cool-down chain.
//
//     std::shared_ptr<Weapon> weapon = config->CreateWeapon();   // needs a current player
//     weapon->TryAttack();                                       // each frame
//     weapon->Upgrade();                                         // the card's upgrade button

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/observable/Observable.h"
#include "game/Common.h"
#include "game/Utils/Processer.h"
#include "game/Weapon/WeaponProperty.h"

namespace game {

class CPropertyEffect;
class PlayerWeapon;
class Shooter;
class WeaponConfig;
class WeaponPropertyEffect;

class Weapon {
public:
    // The most random properties a weapon holds (the weapon card's limit).
    static constexpr int PropertyMaxCount = 3;

    // Makes the shooter from the asset's shooter configuration, owned by the
    // current player's shooter owner (its PlayerWeapon). An asset without a
    // shooter configuration, or no current player, gives a weapon that never
    // fires, with an error line.
    explicit Weapon(std::shared_ptr<const WeaponConfig> config);
    // Its property effects and conditional states leave the chains, which the
    // shooter may keep using after the weapon is gone.
    ~Weapon();
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    std::shared_ptr<const WeaponConfig> _config;
    // The weapon's own shooter; null when the asset names none.
    std::shared_ptr<Shooter> _shooter;
    Ref<GameObject> Owner;
    Ref<PlayerWeapon> _playerWeapon;
    // Rolled random properties in the order gained, and one applied effect per
    // property, in the same order.
    std::vector<std::shared_ptr<WeaponProperty>> _properties;
    std::vector<std::shared_ptr<WeaponPropertyEffect>> effects;
    // One run-time state per conditional property of the asset, in order.
    std::vector<std::shared_ptr<CPropertyEffect>> Ceffects;
    // Folded over the asset's AttackInterval at every shot attempt.
    Processer<float> CDProcessor;
    // 0 to MaxLv; the conditional properties and the weapon card listen to it.
    ObservableInt Lv{0};
    int MaxLv = 7;
    // Game-clock time of the last shot.
    float LastAttackTime = 0.0f;

    // Fires when more than the cool-down has passed since the last shot and an
    // enemy is registered; true when a shot was started.
    bool TryAttack();
    // The asset's AttackInterval through the cool-down chain.
    float GetCD() const;
    bool Upgradable() const;
    // One level up, adding that level's row to the shooter's damage-upgrade
    // chain. At MaxLv it does nothing.
    void Upgrade();

    // Rolls one more random property (no check of PropertyMaxCount).
    void AddRandomProperty();
    // Re-rolls every property in place; a weapon with fewer than three may gain more.
    void RandAllProperty();
    // Takes every property effect off and applies the current properties again.
    void UpdatePropertyEffect();
    void RemoveAllProperyEffects();
    void RemoveAllProperty();
    // Leaves `property` as the only one.
    void IsolateProperty(std::shared_ptr<WeaponProperty> property);
    // Takes off and drops the effect of `property`, then removes the property.
    void RemoveProperty(const std::shared_ptr<WeaponProperty>& property);

private:
    // Builds (and so applies) the effect of one property; null for a weapon without shooter.
    std::shared_ptr<WeaponPropertyEffect> MakeEffect(const std::shared_ptr<WeaponProperty>& property);
    // One state per conditional property of the asset, each subscribed and validated once.
    void InitConditionalProperties();
};

} // namespace game
