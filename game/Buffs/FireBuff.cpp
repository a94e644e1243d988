/*
 * Registers the burn kind and makes its run-time instance, which reads its damage and interval
 * from this asset.
 */
#include "game/Buffs/FireBuff.h"

#include "engine/assets/AssetKinds.h"
#include "game/Buffs/FireBuffEffect.h"

namespace game {

REGISTER_ASSET_KIND(BuffObj, FireBuff, "FireBuff");

std::shared_ptr<BuffEffect> FireBuff::CreateBuff() const { return std::make_shared<FireBuffEffect>(this); }

} // namespace game
