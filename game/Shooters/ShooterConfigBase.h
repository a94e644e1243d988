#pragma once

// A shooter configuration: the designer asset a shooter is made from. It names
// the bullet template, its colours, size and trail, the spawn pattern, the
// movement records and modules, the self-destroy records and the sub-shooter
// records. Shared by every shooter made from it and never written at run time.
//
// In data (assets/shooters/*.json) a configuration says which kind it is, so it
// can be named from any field that takes a configuration:
//     { "type": "ShooterConfig", "Bullet": "templates/bullets/round.json",
//       "Spawner": { "type": "RoundSpawner", "ShootCount": 8 }, ... }
// The spawn pattern is inline (with its "type") or the path of a pattern file.

#include <memory>
#include <string>
#include <vector>

// Declared before the includes below: their records name configurations.
namespace game {
class ShooterConfigBase;
}

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/Serialize.h"
#include "engine/math/Color.h"
#include "game/Bullets/SelfDestroyDatas.h"
#include "game/Common.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"
#include "game/Shooters/BulletSpawners/BulletSpawner.h"
#include "game/Shooters/MovementPoint.h"
#include "game/Shooters/SimpleBulletMovement.h"
#include "game/Shooters/SubShooters/SubShooterData.h"
#include "game/Utils/Feedback.h"

namespace game {

class Shooter;

class ShooterConfigBase : public std::enable_shared_from_this<ShooterConfigBase> {
public:
    enum class TrailWidthType {
        Descending = 0, // falls linearly from TrailWidth at the bullet to 0 at the trail's end
        Same = 1,       // stays TrailWidth
    };
    friend ENGINE_ENUM_NAMES(TrailWidthType, Descending, Same)

    ShooterConfigBase();
    virtual ~ShooterConfigBase();

    std::string name;
    // Folded through the shooter's BulletObjProcessor, then instantiated.
    TemplateRef Bullet;
    // Folded through BulletColorProcessor at assembly.
    Color BulletColor = Color::White();
    // Played at the owner's spawn point for every bullet made.
    Feedback ShootFeedback;
    // Factor on the instantiated bullet's local scale.
    float BulletSize = 1.0f;
    // A trail is attached only when this is set and BulletTrail is present.
    bool TrailEnabled = true;
    TemplateRef BulletTrail;
    TrailWidthType widthType = TrailWidthType::Descending;
    float TrailWidth = 1.0f;
    // Trail lifetime in seconds.
    float TrailTime = 0.5f;
    // Folded through trailColorProcessor.
    Color TrailColor = Color::White();
    // The spawn pattern; its SpawnTarget is also every bullet's target kind.
    AssetRef<BulletSpawner> Spawner;
    // Movement modules; each bullet gets one instance of each.
    std::vector<AssetRef<BulletMovementObj>> bulletMovement;
    std::vector<SimpleBulletMovement> SimpleBulletMovements;
    std::vector<MovementPoint> MovementPoints;
    std::vector<SelfDestroyDatas> SelfDestroyConditions;
    std::vector<SubShooterData> SubShooterDatas;

    // A new shooter made from this configuration; each call makes a separate one.
    // The configuration must be owned by a shared_ptr (the asset database's are).
    virtual std::shared_ptr<Shooter> InitializeShooter() const = 0;

    template <class V>
    void Fields(V& v)
    {
        v("Bullet", Bullet);
        v("BulletColor", BulletColor);
        v("ShootFeedback", ShootFeedback);
        v("BulletSize", BulletSize, Ranges::Size);
        v("TrailEnabled", TrailEnabled);
        v("BulletTrail", BulletTrail);
        v("widthType", widthType);
        v("TrailWidth", TrailWidth, Ranges::Size);
        v("TrailTime", TrailTime, Ranges::Interval);
        v("TrailColor", TrailColor);
        v("Spawner", Spawner);
        v("bulletMovement", bulletMovement);
        v("SimpleBulletMovements", SimpleBulletMovements);
        v("MovementPoints", MovementPoints);
        v("SelfDestroyConditions", SelfDestroyConditions);
        v("SubShooterDatas", SubShooterDatas);
    }
};

} // namespace game
