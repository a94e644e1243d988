#pragma once

// The one concrete shooter configuration ("type": "ShooterConfig" in data).

#include <memory>

#include "game/Shooters/ShooterConfigBase.h"

namespace game {

class ShooterConfig final : public ShooterConfigBase {
public:
    ShooterConfig();
    ~ShooterConfig() override;

    // A new shooter_default made from this asset; null, with an error line,
    // for a configuration that no shared_ptr owns.
    std::shared_ptr<Shooter> InitializeShooter() const override;
};

} // namespace game
