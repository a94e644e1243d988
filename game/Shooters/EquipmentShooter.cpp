/*
 * Turns a freshly made bullet into a weapon pickup, or removes it when the player has no room for
 * more. ProcessBullet tests the limit first, then draws a configuration, has it create a weapon
 * and hands that to GiveWeaponToPickup.
 */
#include "game/Shooters/EquipmentShooter.h"

#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Managers/LevelManager.h"
#include "game/Pickups/PickableEquipment.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"
#include "game/Weapon/Weapon.h"

namespace game {

REGISTER_COMPONENT(EquipmentShooter);

namespace {

// More weapons than the player's three slots can take.
constexpr int kWeaponLimit = 3;

} // namespace

void EquipmentShooter::ProcessBullet(GameObject& Obj)
{
    LevelManager* const level = LevelManager::Instance();
    if (level == nullptr || !level->PlayerExist()) {
        return;
    }
    // A player without a PlayerWeapon component counts as holding nothing.
    const PlayerWeapon* const holder = level->CurrentPlayer->GetComponent<PlayerWeapon>();
    const int held = holder != nullptr ? holder->GetWeaponCount() : 0;
    // The new drop is already among the pickups: with 2 weapons held and no other pickup the sum
    // is 3 and the drop stays, with 3 held it is 4 and the drop goes.
    if (CountWeaponPickups() + held > kWeaponLimit) {
        EventManager::TriggerEvent(EventNames::FinishEquipWeapon);
        EventManager::TriggerEvent(EventNames::PickWeapon);
        Destroy(&Obj);
        return;
    }
    if (weapons.empty()) {
        Log::Error("EquipmentShooter on \"{}\": weapons is empty; the drop carries no weapon", gameObject().name);
        return;
    }
    // The upper bound is exclusive, so pick stays a valid index; the empty list was turned away
    // above.
    const int pick = Random::Range(0, static_cast<int>(weapons.size()));
    const WeaponConfig* const config = weapons[static_cast<std::size_t>(pick)].Get();
    if (config == nullptr) {
        Log::Error("EquipmentShooter on \"{}\": weapons[{}] is not set; the drop carries no weapon", gameObject().name,
                   pick);
        return;
    }
    GiveWeaponToPickup(Obj, config->CreateWeapon());
}

int EquipmentShooter::CountWeaponPickups() const
{
    return static_cast<int>(FindObjectsOfType<PickableEquipment>().size());
}

bool EquipmentShooter::GiveWeaponToPickup(GameObject& drop, std::shared_ptr<Weapon> weapon)
{
    PickableEquipment* const pickup = drop.GetComponent<PickableEquipment>();
    if (pickup == nullptr) return false;
    // The weapon must be stored before DisplayWeapon, which shows what the pickup holds.
    pickup->_weapon = std::move(weapon);
    pickup->DisplayWeapon();
    return true;
}

} // namespace game
