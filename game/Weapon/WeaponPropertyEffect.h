#pragma once

// What one rolled random property does to its weapon: made by the weapon for
// each of its properties, it adds one function, chosen by the property's kind,
// to one chain of the weapon's shooter or to the weapon's cool-down chain, and
// RemoveProperty takes it off again when the weapon's properties change.
//
//   AddBulletCount  count + AddBulletCount          shooter BulletCountPropertyProcessor
//   AttackSpeed     cd * (1 - AttackCDSub)          weapon CDProcessor
//   HitRecover      rate + HitRecovertMultiplier    shooter HitRecoverRateProcessor
//   AttackUp        (1 + AttackUpMultiplier) * dmg  shooter DmgPropertyProcessor (halves to even)
//   AddBulletSpeed  speed + BulletSpeed             shooter BulletSpeedProcessor
//   Null            nothing

#include <memory>

#include "game/Common.h"
#include "game/Shooters/IProcessBulletCount.h"
#include "game/Shooters/IProcessCD.h"
#include "game/Shooters/IProcessDmgValue.h"
#include "game/Shooters/IProcessHitRecover.h"
#include "game/Weapon/WeaponProperty.h"

namespace game {

class Shooter;
class Weapon;

class WeaponPropertyEffect : public IProcessBulletCount, public IProcessCD, public IProcessHitRecover,
                             public IProcessDmgValue {
public:
    // Stores the three and applies the property (InitProperty).
    WeaponPropertyEffect(Weapon* weapon, std::shared_ptr<WeaponProperty> Property, std::shared_ptr<Shooter> shooter);
    WeaponPropertyEffect(const WeaponPropertyEffect&) = delete;
    WeaponPropertyEffect& operator=(const WeaponPropertyEffect&) = delete;

    std::shared_ptr<WeaponProperty> property;
    std::shared_ptr<Shooter> _shooter;
    // The weapon that owns this effect.
    Weapon* _weapon = nullptr;

    // Adds this effect's one function to its chain.
    void InitProperty();
    // Takes this effect's functions off every chain they could be on.
    void RemoveProperty();

    int ProcessBulletCount(int DefaultCount) override;
    float ProcessCD(float CD) override;
    float ProcessHitRecover(float HitRecover) override;
    int ProcessDmgValue(int DmgValue) override;
    float ProcessBulletSpeedValue(float value);
};

} // namespace game
