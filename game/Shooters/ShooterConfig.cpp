/*
 * Registers the concrete configuration kind for data and makes shooters that hold a reference to
 * the configuration they came from.
 */
#include "game/Shooters/ShooterConfig.h"

#include "engine/core/BlockAllocator.h"
#include "engine/log/Log.h"
#include "game/Shooters/Shooter.h"

namespace game {

REGISTER_ASSET_KIND(ShooterConfigBase, ShooterConfig, "ShooterConfig");

ShooterConfig::ShooterConfig() = default;
ShooterConfig::~ShooterConfig() = default;

std::shared_ptr<Shooter> ShooterConfig::InitializeShooter() const
{
    // The weak pointer lives in the base class, so the handle comes back as the base type; the
    // downcast below holds because this object is a ShooterConfig.
    std::shared_ptr<const ShooterConfigBase> self = weak_from_this().lock();
    if (!self) {
        Log::Error("ShooterConfig \"{}\": only a shared configuration (loaded or made with make_shared) can make shooters",
                   name);
        return nullptr;
    }
    // Sub-shooters make one for every bullet that carries them: shooters come from pooled blocks.
    return std::allocate_shared<shooter_default>(BlockAllocator<shooter_default>(),
                                                 AssetRef<ShooterConfig>(std::static_pointer_cast<const ShooterConfig>(self)));
}

} // namespace game
