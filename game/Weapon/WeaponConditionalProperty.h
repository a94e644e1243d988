#pragma once

// One designer-made conditional property of a weapon asset: a bonus that is on
// while the weapon has reached UnlockLv and its condition on the player holds
// (attack value, gold, stars, another weapon held, or none). Effects names
// which bonuses it has; each weapon made from the asset keeps one run-time
// state per property (CPropertyEffect) that switches them on and off.
//
// In data, an entry of a weapon's "conditionalProperties":
//     { "propertyCondition": "GoldCount", "GoldCountCondition": 100, "UnlockLv": 0,
//       "Effects": ["BulletColor", "BulletDmg"], "BulletColor": [1, 0.3, 0.2, 1], "BulletDmg": 3,
//       "Desc": "金色子弹" }
// Effects is a list of flag names (or their sum as a number); the other fields
// take their defaults when left out.

#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/assets/Serialize.h"
#include "engine/assets/TemplateRef.h"
#include "engine/math/Color.h"
#include "game/Common.h"

namespace game {

class ShooterConfigBase;
class WeaponConfig;

enum class PropertyConditions { Null = 0, Attack = 1, HoldWeapon = 2, GoldCount = 3, StarCount = 4 };
ENGINE_ENUM_NAMES(PropertyConditions, Null, Attack, HoldWeapon, GoldCount, StarCount)

// A set of flags; the value 1 names nothing.
enum class PropertyEffectEnum : int {
    None = 0,
    ReplaceBullet = 2,
    BulletColor = 4,
    TrailColor = 8,
    ReplaceExp = 16,
    BulletCount = 32,
    BulletSize = 64,
    BulletDmg = 128,
    SubShooter = 256,
    BulletSpeed = 512,
    AttackSpeed = 1024,
};

constexpr PropertyEffectEnum operator|(PropertyEffectEnum a, PropertyEffectEnum b)
{
    return static_cast<PropertyEffectEnum>(static_cast<int>(a) | static_cast<int>(b));
}
// True when every flag of `flag` is set in `set`.
constexpr bool HasFlag(PropertyEffectEnum set, PropertyEffectEnum flag)
{
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

struct WeaponConditionalProperty {
    PropertyConditions propertyCondition = PropertyConditions::Null;
    // Least player attack value, kind Attack.
    int AttackCondition = 0;
    // The weapon asset that must be held, kind HoldWeapon.
    AssetRef<WeaponConfig> HoldWeaponCondition;
    // Least gold, kind GoldCount.
    int GoldCountCondition = 0;
    // Least star count, kind StarCount.
    int StarCount = 0;
    // Least weapon level at which the property can be on.
    int UnlockLv = 0;
    PropertyEffectEnum Effects = PropertyEffectEnum::None;
    TemplateRef ReplaceBullet;
    Color BulletColor = Color::White();
    Color TrailColor = Color::White();
    TemplateRef ReplaceExp;
    // Bullets added per burst.
    int BulletCount = 0;
    // Factor on the bullet scale.
    float BulletSize = 1.0f;
    // Damage added per bullet.
    int BulletDmg = 0;
    // The ID of the sub-shooter entry whose configuration is swapped for SubShooter.
    int SubShooterID = 0;
    AssetRef<ShooterConfigBase> SubShooter;
    float BulletSpeed = 0.0f;
    // The cool-down is divided by 1 + AddAttackSpeed.
    float AddAttackSpeed = 0.0f;
    // The weapon card's text.
    std::string Desc;

    template <class V>
    void Fields(V& v)
    {
        v("propertyCondition", propertyCondition);
        v("AttackCondition", AttackCondition);
        v("HoldWeaponCondition", HoldWeaponCondition);
        v("GoldCountCondition", GoldCountCondition);
        v("StarCount", StarCount);
        v("UnlockLv", UnlockLv, AtLeast(0));
        v("Effects", Effects);
        v("ReplaceBullet", ReplaceBullet);
        v("BulletColor", BulletColor);
        v("TrailColor", TrailColor);
        v("ReplaceExp", ReplaceExp);
        v("BulletCount", BulletCount, AtLeast(0), AtMost(100));
        v("BulletSize", BulletSize, AtLeast(0), AtMost(100));
        v("BulletDmg", BulletDmg);
        v("SubShooterID", SubShooterID);
        v("SubShooter", SubShooter);
        v("BulletSpeed", BulletSpeed);
        v("AddAttackSpeed", AddAttackSpeed, Above(-1));
        v("Desc", Desc);
    }
};

} // namespace game

namespace engine {

// Effects in designer files: a list of flag names, or the flags' sum.
template <>
struct JsonCodec<game::PropertyEffectEnum> {
    static void Read(const Json& json, game::PropertyEffectEnum& out, ReadContext& context);
    static Json Write(const game::PropertyEffectEnum& value, WriteContext& context);
};

} // namespace engine
