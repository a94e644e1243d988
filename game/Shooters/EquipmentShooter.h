#pragma once

// The weapon-drop shooter: a SimpleShooter whose every bullet (the drop) is
// turned into a weapon pickup carrying a random weapon from `weapons`. When
// the weapon pickups on the field, the new drop included, and the player's
// filled weapon slots together exceed three, the drop is removed instead and
// the weapon-upgrade screen is asked for ("FinishEquipWeapon", then
// "PickWeapon").

#include <memory>
#include <vector>

#include "engine/assets/Serialize.h"
#include "game/Common.h"
#include "game/Shooters/SimpleShooter.h"
#include "game/Weapon/WeaponConfig.h"

namespace game {

class Weapon;

class EquipmentShooter : public SimpleShooter {
    ENGINE_COMPONENT(EquipmentShooter)
public:
    // The weapons a drop may carry, each as likely as the others.
    std::vector<AssetRef<WeaponConfig>> weapons;

    // Run on every drop right after its assembly. Without a current player the
    // drop stays as it was made.
    void ProcessBullet(GameObject& Obj) override;

    template <class V>
    void Fields(V& v)
    {
        SimpleShooter::Fields(v);
        v("weapons", weapons);
    }

protected:
    // The weapon pickups (PickableEquipment) on active objects, the new drop included.
    virtual int CountWeaponPickups() const;
    // Puts the weapon into the drop's PickableEquipment (its _weapon) and
    // shows it there (DisplayWeapon); false when the drop carries none, and
    // the weapon is dropped.
    virtual bool GiveWeaponToPickup(GameObject& drop, std::shared_ptr<Weapon> weapon);
};

} // namespace game
