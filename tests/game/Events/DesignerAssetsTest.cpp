// The two designer asset kinds that carry data no step reads: the shipped files load, the
// player's template names its event assets, and a file with something these kinds do not
// have is refused like any other asset.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/Characters/PlayerExperience.h"
#include "game/Characters/PlayerHp.h"
#include "game/Utils/EventObj.h"
#include "game/Utils/Items.h"

namespace game {
namespace {

// The game's shipped assets, not test data: renaming an event or item there, or moving its file,
// makes these tests fail.
const std::filesystem::path kAssets = std::filesystem::path(GAME_SOURCE_DIR) / "assets";

TEST(DesignerAssets, ThePlayersEventAssetsLoadFromItsTemplate)
{
    AssetDatabase db(kAssets);
    // The components are read straight from the template object; no world or live copy of the
    // player is needed.
    const GameObject* const player = db.LoadTemplate("templates/player/Character_Player.json");
    ASSERT_NE(player, nullptr) << (db.HasErrors() ? db.Errors()[0].what() : "");
    const PlayerExperience* const experience = player->GetComponent<PlayerExperience>();
    const PlayerHp* const health = player->GetComponent<PlayerHp>();
    // Both components are dereferenced below, so a missing one has to end the test here.
    ASSERT_NE(experience, nullptr);
    ASSERT_NE(health, nullptr);
    ASSERT_TRUE(experience->UpgradeEvent);
    EXPECT_EQ(experience->UpgradeEvent->name, "PlayerUpgrade");
    ASSERT_TRUE(health->GameEndEvent);
    EXPECT_EQ(health->GameEndEvent->name, "GameEnd");

    // Starts only after the shipped assets have loaded, because from here on a failure is
    // expected.
    LogCapture quiet;
    EXPECT_EQ(db.LoadFromText<EventObj>(R"({"name": "Odd", "Active": true})", "assets/events/Odd.json"), nullptr);
    ASSERT_TRUE(db.HasErrors());
    EXPECT_NE(std::string(db.Errors().back().what()).find("Active"), std::string::npos) << "an event asset has no fields";
}

TEST(DesignerAssets, ItemsLoadWithTheirNamePictureAndText)
{
    AssetDatabase db(kAssets);
    const Items* const blaster = db.Load<Items>("items/Blaster.json");
    ASSERT_NE(blaster, nullptr) << (db.HasErrors() ? db.Errors()[0].what() : "");
    EXPECT_EQ(blaster->WeaponName, "Blaster");
    EXPECT_EQ(blaster->WeaponSprite.Shape, Shape::Triangle);
    // Only presence is checked, so the description can be reworded without touching the test.
    EXPECT_FALSE(blaster->Description.empty());
    for (const char* file : {"items/Fan.json", "items/Chain.json"}) {
        EXPECT_NE(db.Load<Items>(file), nullptr) << file;
    }
    // Must come before the bad text is loaded, since that load adds an error to the same database.
    EXPECT_FALSE(db.HasErrors());

    LogCapture quiet;
    // A number where text is expected must refuse the whole item and name the field, not be
    // converted to "3".
    EXPECT_EQ(db.LoadFromText<Items>(R"({"WeaponName": 3})", "assets/items/Bad.json"), nullptr);
    ASSERT_TRUE(db.HasErrors());
    EXPECT_NE(std::string(db.Errors().back().what()).find("/WeaponName"), std::string::npos);
}

} // namespace
} // namespace game
