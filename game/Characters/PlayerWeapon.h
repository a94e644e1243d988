#pragma once

// The player's three weapon slots. Every weapon fires by itself whenever its
// cool-down allows and an enemy is on the field, a muzzle effect shows when
// any of them fires, and this component is the shooter owner of the player's
// weapons: their bursts start at BulletSpawnPos and run their waiting
// routines here.
//
// In the player template:
//     { "type": "PlayerWeapon", "WeaponConfigs": ["weapons/blaster.json", "weapons/spread.json"],
//       "BulletSpawnPos": "Muzzle", "ShootVFX": "templates/vfx/muzzle.json" }
// The slots are built by Init, which the level calls once the player is its
// current player.

#include <array>
#include <memory>
#include <vector>

#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"
#include "game/Shooters/IShooterOwner.h"
#include "game/Weapon/WeaponConfig.h"

namespace game {

class PlayerAttributes;
class Weapon;

class PlayerWeapon : public Behaviour, public IShooterOwner {
    ENGINE_COMPONENT(PlayerWeapon)

    PlayerWeapon();
    // A copy takes the designer settings and starts with empty slots.
    PlayerWeapon(const PlayerWeapon& other);
    PlayerWeapon& operator=(const PlayerWeapon&) = delete;
    ~PlayerWeapon() override;

    // The starting weapons; each takes the slot its asset's Type names.
    std::vector<AssetRef<WeaponConfig>> WeaponConfigs;
    // The slots; an empty slot holds null.
    std::array<std::shared_ptr<Weapon>, 3> weapons;
    // The weapons fire every frame by themselves.
    bool AutoAttack = true;
    // Where the player's bullets start.
    Ref<Transform> BulletSpawnPos;
    // Muzzle effect, optional.
    TemplateRef ShootVFX;
    // The attributes on the same object, found when the slots are built.
    Ref<PlayerAttributes> attr;

    // Builds the slots; called once by the level after the player became its current player.
    void Init();
    // Three new slots with the starting weapons (a later asset of the same Type wins).
    void InitWeapon();
    // Into the highest-numbered empty slot, or slot 0 when all are filled;
    // the weapon then gains the attack bonus and "ChangeWeapon" is raised.
    void AddWeapon(std::shared_ptr<Weapon> weapon);
    void AddWeaponFromConfig(const WeaponConfig& weaponConfig);
    // Only this weapon is left: no starting weapons, the others dropped.
    void IsolateWeapon(const WeaponConfig& weaponConfig);
    // Drops the asset from the starting weapons and builds every slot anew.
    void RemoveWeapon(const WeaponConfig& config);
    int GetWeaponCount() const;
    // The weapon in that slot, or null outside 0..2.
    std::shared_ptr<Weapon> GetWeaponOfType(int type) const;
    // The enemy nearest to the player, or null.
    Transform* FindNearsetTarget() const;

    // Every filled slot tries to fire, in slot order; one muzzle effect when any fired.
    void Attack();
    void OnFinishEquipWeapon();
    void OnEnterNextWave();

    // IShooterOwner.
    Vector3 GetSpawnPoint() override;
    void Shoot() override;
    Behaviour* ShootOwner() override;

    template <class V>
    void Fields(V& v)
    {
        v("WeaponConfigs", WeaponConfigs);
        v("AutoAttack", AutoAttack);
        v("BulletSpawnPos", BulletSpawnPos);
        v("ShootVFX", ShootVFX);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

} // namespace game
