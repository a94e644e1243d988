#pragma once

// The weapon fixture with a property world of its own: a temporary assets
// folder holding the range table and the property configuration that rolls
// read, behind a current asset database. The default configuration rolls
// only `kind` at level `level`.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/EnumNames.h"
#include "engine/platform/Paths.h"
#include "game/Weapon/WeaponProperty.h"
#include "tests/engine/storage/TempDataDir.h"
#include "tests/game/Weapon/WeaponFixture.h"

namespace game::weapon_test {

// id, name, min, max; row 4 (id 5) is never read, so it holds values no roll may show.
inline constexpr const char* kRangeCsv =
    "ID,Property,Min,Max\n"
    "1,AttackUp,0.1,0.3\n"
    "2,HitRecover,0.02,0.08\n"
    "3,AttackSpeed,0.05,0.2\n"
    "4,AddBulletCount,1,3\n"
    "5,Unused,90,99\n"
    "6,AddBulletSpeed,1,4\n";

inline std::string EnumText(WeaponProperty::PropertyType type)
{
    return std::string(EnumNames<WeaponProperty::PropertyType>().Name(type));
}

// A configuration whose every roll is `level` and whose pool of that level holds `kinds` (JSON list text).
inline std::string SingleLevelConfig(const std::string& level, const std::string& kinds)
{
    return R"({ "LvRandomDatas": [ { "weight": 1, "Obj": ")" + level + R"(" } ],
      "OrdinaryPool": { "LvPoolDatas": )" + (level == "Ordinary" ? kinds : "[]") + R"( },
      "AdvancedPool": { "LvPoolDatas": )" + (level == "advanced" ? kinds : "[]") + R"( },
      "LegendaryPool": { "LvPoolDatas": )" + (level == "legendary" ? kinds : "[]") + R"( } })";
}

inline std::string OnlyKind(WeaponProperty::PropertyType kind, const std::string& level = "Ordinary")
{
    return SingleLevelConfig(level, R"([ { "weight": 1, "Obj": ")" + EnumText(kind) + R"(" } ])");
}

// The game's own property configuration and range table (writable copies go to a temporary folder).
struct ShippedProperties {
    ShippedProperties()
    {
        Paths::SetAssetsDir(kShippedAssets);
        database.MakeCurrent();
    }
    static inline const std::filesystem::path kShippedAssets = std::filesystem::path(GAME_SOURCE_DIR) / "assets";
    engine::testing::TempDataDir tables;
    AssetDatabase database{kShippedAssets};
};

class PropertyFixture : public WeaponFixture {
public:
    explicit PropertyFixture(const std::string& config, const std::string& ranges = kRangeCsv)
    {
        engine::testing::TempDataDir::Write(tables.Streaming() / "WeaponPropertyRange.csv", ranges);
        std::filesystem::create_directories(tables.Assets() / "Resources/Properties");
        if (!config.empty()) {
            engine::testing::TempDataDir::Write(tables.Assets() / "Resources/Properties/WeaponPropertyConfig.json", config);
        }
        database.MakeCurrent();
    }

    engine::testing::TempDataDir tables;
    AssetDatabase database{tables.Assets()};
};

} // namespace game::weapon_test
