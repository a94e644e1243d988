/*
 * Carries a run-time weapon from the drop to the player's weapon slots. SetWeapon stores it and
 * refreshes the icon at once; OnPick removes the pickup, passes the weapon to the current player's
 * PlayerWeapon and then raises the event.
 */
#include "game/Pickups/PickableEquipment.h"

#include <utility>

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Managers/LevelManager.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"
#include "game/Weapon/Weapon.h"
#include "game/Weapon/WeaponConfig.h"

namespace game {

REGISTER_COMPONENT(PickableEquipment);

void PickableEquipment::DisplayWeapon()
{
    SpriteRenderer* const sprite = weaponSprite.Get();
    // Without a sprite, a weapon or its config, the icon is left as it is.
    if (sprite == nullptr || _weapon == nullptr || _weapon->_config == nullptr) return;
    sprite->SetShape(_weapon->_config->WeaponSprite.Shape);
    sprite->SetColor(_weapon->_config->WeaponSprite.Color);
}

void PickableEquipment::SetWeapon(std::shared_ptr<Weapon> weapon)
{
    _weapon = std::move(weapon);
    DisplayWeapon();
}

void PickableEquipment::OnPick(Character& character)
{
    PickableObjects::OnPick(character);
    LevelManager* const level = LevelManager::Instance();
    PlayerWeapon* const holder =
        level != nullptr && level->PlayerExist() ? level->CurrentPlayer->GetComponent<PlayerWeapon>() : nullptr;
    if (_weapon == nullptr) {
        Log::Error("PickableEquipment on \"{}\": the drop carries no weapon; no slot changes", gameObject().name);
    } else if (holder == nullptr) {
        Log::Error("PickableEquipment on \"{}\": the player has no PlayerWeapon; the weapon is lost", gameObject().name);
    } else {
        // The pointer is copied, not moved, so the pickup keeps its own share of the weapon until
        // it is destroyed.
        holder->AddWeapon(_weapon);
    }
    // Raised after the slot change, and whichever branch ran.
    EventManager::TriggerEvent(EventNames::PickWeapon);
}

} // namespace game
