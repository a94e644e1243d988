/*
 * Registers the freeze kind and makes a separate run-time instance for each call, holding this
 * asset.
 */
#include "game/Buffs/FreezeBuff.h"

#include "engine/assets/AssetKinds.h"
#include "game/Buffs/FreezeBuffEffect.h"

namespace game {

REGISTER_ASSET_KIND(BuffObj, FreezeBuff, "FreezeBuff");

std::shared_ptr<BuffEffect> FreezeBuff::CreateBuff() const { return std::make_shared<FreezeBuffEffect>(this); }

} // namespace game
