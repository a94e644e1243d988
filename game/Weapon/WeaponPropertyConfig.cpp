/*
 * Maps a rarity level to the pool its kinds are drawn from, giving null for a value outside the
 * three levels.
 */
#include "game/Weapon/WeaponPropertyConfig.h"

namespace game {

const WeaponPropertyLvPool* WeaponPropertyConfig::Pool(WeaponProperty::PropertyLevel level) const
{
    switch (level) {
    case WeaponProperty::PropertyLevel::Ordinary: return OrdinaryPool.Get();
    case WeaponProperty::PropertyLevel::advanced: return AdvancedPool.Get();
    case WeaponProperty::PropertyLevel::legendary: return LegendaryPool.Get();
    }
    return nullptr;
}

} // namespace game
