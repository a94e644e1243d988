#pragma once

// A weapon pickup: the weapon-drop shooter gives it a run-time weapon; the
// player who collects it takes the weapon into a slot (the highest empty one,
// slot 0 when all are full) and the upgrade screen opens ("PickWeapon").
//
//     { "type": "PickableEquipment", "weaponSprite": "Icon" }

#include <memory>

#include "engine/assets/Serialize.h"
#include "engine/core/Ref.h"
#include "engine/render/ShapeRenderer.h"
#include "game/Common.h"
#include "game/Pickups/PickableObjects.h"

namespace game {

class Weapon;

class PickableEquipment : public PickableObjects {
    ENGINE_COMPONENT(PickableEquipment)
public:
    // Shows the carried weapon's icon.
    Ref<SpriteRenderer> weaponSprite;
    // Set by the weapon-drop shooter right after the drop is made.
    std::shared_ptr<Weapon> _weapon;

    void OnPick(Character& character) override;
    // The icon of the carried weapon's asset on weaponSprite.
    void DisplayWeapon();
    void SetWeapon(std::shared_ptr<Weapon> weapon);

    template <class V>
    void Fields(V& v)
    {
        PickableObjects::Fields(v);
        v("weaponSprite", weaponSprite);
    }
};

} // namespace game
