#pragma once

// A weapon asset: what one of the player's weapons is and fires. Shared by
// every weapon made from it and never written at run time.
//
// In data (assets/weapons/*.json):
//     { "WeaponName": "Blaster", "Type": 0, "AttackInterval": 0.8,
//       "WeaponSprite": { "Name": "Blaster", "Shape": "Star", "Color": [1, 0.8, 0.2, 1] },
//       "shooter": "shooters/player_fan.json",
//       "upgradeDatas": [ { "DmgAdded": 2 }, { "DmgAdded": 2 }, { "DmgAdded": 4 } ],
//       "conditionalProperties": [ { "propertyCondition": "StarCount", "StarCount": 3,
//                                    "Effects": ["BulletCount"], "BulletCount": 1, "Desc": "..." } ] }
// Loaded with AssetDatabase::Load<WeaponConfig>("weapons/blaster.json"); a
// Type outside 0..2 or an AttackInterval that is not above 0 is refused at load.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/Serialize.h"
#include "engine/ui/Sprite.h"
#include "game/Common.h"
#include "game/Shooters/ShooterConfigBase.h"
#include "game/Weapon/WeaponConditionalProperty.h"
#include "game/Weapon/WeaponUpgradeDatas.h"

namespace game {

class Weapon;

// Declared beside the weapon asset; nothing reads it.
struct WeaponUpgradeEffects {
    int Dmg = 0;
    int BulletCount = 0;

    template <class V>
    void Fields(V& v)
    {
        v("Dmg", Dmg);
        v("BulletCount", BulletCount, Ranges::BurstCount);
    }
};

class WeaponConfig : public std::enable_shared_from_this<WeaponConfig> {
public:
    WeaponConfig();
    ~WeaponConfig();

    std::string name;
    // Shown on the weapon card.
    std::string WeaponName;
    // The icon on the weapon card and on a weapon pickup.
    Sprite WeaponSprite;
    std::string Description;
    // The slot (0, 1 or 2) a starting weapon of this asset takes.
    int Type = 0;
    // Base cool-down between two shots, in seconds.
    float AttackInterval = 1.0f;
    // What the weapon fires.
    AssetRef<ShooterConfigBase> shooter;
    // The weapon's conditional properties, in order.
    std::vector<WeaponConditionalProperty> conditionalProperties;
    // Row i is the damage bonus of level i + 1.
    std::vector<WeaponUpgradeDatas> upgradeDatas;

    // A new weapon made from this asset, for the level's current player. Null,
    // with an error line, for an asset that no shared_ptr owns (the asset
    // database's all are).
    std::shared_ptr<Weapon> CreateWeapon() const;

    template <class V>
    void Fields(V& v)
    {
        v("WeaponName", WeaponName);
        v("WeaponSprite", WeaponSprite);
        v("Description", Description);
        v("Type", Type, AtLeast(0), AtMost(2));
        v("AttackInterval", AttackInterval, Ranges::Interval);
        v("shooter", shooter);
        v("conditionalProperties", conditionalProperties);
        v("upgradeDatas", upgradeDatas);
    }
};

} // namespace game
