#include "game/Weapon/WeaponConfig.h"

#include "engine/log/Log.h"
#include "game/Weapon/Weapon.h"

namespace game {

WeaponConfig::WeaponConfig() = default;
WeaponConfig::~WeaponConfig() = default;

std::shared_ptr<Weapon> WeaponConfig::CreateWeapon() const
{
    // The weapon keeps its asset alive: its upgrade rows and conditional
    // properties are read for as long as the weapon exists.
    std::shared_ptr<const WeaponConfig> self = weak_from_this().lock();
    if (!self) {
        Log::Error("WeaponConfig \"{}\": only a shared asset (loaded, or made with make_shared) can make weapons", name);
        return nullptr;
    }
    return std::make_shared<Weapon>(std::move(self));
}

} // namespace game
