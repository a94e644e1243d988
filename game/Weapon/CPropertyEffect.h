#pragma once

// The run-time state of one conditional property on one weapon. It listens to
// everything its condition depends on (the weapon's level, the player's attack
// value and stars, the gold, "ChangeWeapon") and re-validates on each change:
// while the weapon has reached the property's UnlockLv and its condition holds
// it is Enabled and its functions sit on the weapon's chains; otherwise they
// are off. Which functions it adds is the record's Effects:
//
//   ReplaceBullet  the bullet template                   shooter BulletObjProcessor
//   BulletCount    count + BulletCount                    shooter BulletCountPropertyProcessor
//   BulletColor    the bullet colour                      shooter BulletColorProcessor
//   ReplaceExp     the explosion template                 shooter ExpProcessor (nothing folds it)
//   TrailColor     the trail colour                       shooter trailColorProcessor
//   BulletSize     scale * BulletSize                     shooter BulletSizeProcessor
//   BulletDmg      damage + BulletDmg                     shooter DmgPropertyProcessor
//   SubShooter     the sub-shooter entry SubShooterID     shooter subShooterData
//   BulletSpeed    speed + BulletSpeed                    shooter BulletSpeedProcessor
//   AttackSpeed    cool-down / (1 + AddAttackSpeed)       weapon CDProcessor
//
// The state lives with its weapon: when the weapon goes, its subscriptions
// end and its functions leave the chains, so nothing ever calls it afterwards.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/observable/Observable.h"
#include "game/Common.h"
#include "game/Shooters/SubShooters/SubShooterData.h"
#include "game/Weapon/WeaponConditionalProperty.h"

namespace game {

class CharacterStars;
class PlayerAttributes;
class ShooterConfigBase;
class Weapon;

class CPropertyEffect {
public:
    explicit CPropertyEffect(const WeaponConditionalProperty& property);
    ~CPropertyEffect();
    CPropertyEffect(const CPropertyEffect&) = delete;
    CPropertyEffect& operator=(const CPropertyEffect&) = delete;

    // The record, part of the weapon's asset (which the weapon keeps alive).
    const WeaponConditionalProperty* _property = nullptr;
    // Whether its functions are on the chains.
    bool Enabled = false;
    Weapon* _weapon = nullptr;

    // Subscribes to the current player's attack value and stars, the gold,
    // "ChangeWeapon" and the weapon's level, then validates once.
    void Init(Weapon& weapon);
    // The weapon's level, then the condition: the handler of every subscription.
    void ValidateProperty();
    // Each test acts only when the condition is its own kind: on when it holds, off when it fails.
    void ValidateAll();
    void ValidateAttack();
    void ValidateAttack(int value);
    void ValidateGoldCount();
    void ValidateWeapon();
    void ValidateStars();
    void ValidateNull();

    void EnableEffect();
    // Takes its functions off all ten chains, whatever the flags.
    void RemoveEffect();
    // Switch without any test.
    void EnableProperty();
    void DisableProperty();

    // The weapon card's text.
    std::string GetDesc() const;

    // The chain functions.
    const GameObject* ProcessBulletObj(const GameObject* bullet);
    Color ReplaceBulletColor(Color color);
    Color TrailColorProcessor(Color trailColor);
    const GameObject* ProcessExp(const GameObject* exp);
    int ProcessBulletCount(int count);
    Vector3 ProcessBulletSize(Vector3 value);
    int ProcessBulletDmg(int Dmg);
    SubShooterData ProcessSubShooters(SubShooterData data);
    float ProcessBulletSpeed(float speed);
    float ProcessAttackInterval(float value);
    const ShooterConfigBase* ProcessSubShooter(const ShooterConfigBase* shooter);

private:
    // On when `holds` and off, off when not `holds` and on.
    void Switch(bool holds);
    void OnStarCountChanged(int count);

    Ref<PlayerAttributes> attributes_;
    ObserverToken attackToken_;
    Ref<CharacterStars> stars_;
    ObserverToken goldToken_;
    ObserverToken levelToken_;
    bool listensForWeapons_ = false;
};

} // namespace game
