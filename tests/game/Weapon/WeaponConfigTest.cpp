// Weapon assets load from designer files with their defaults, refuse bad
// values naming file, field and rule, and the game's own weapons under
// assets/weapons load cleanly, take one slot each and fire through the whole road.

#include "tests/game/Weapon/WeaponFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/log/Log.h"
#include "game/Bullets/Bullet.h"

namespace game::weapon_test {
namespace {

// Both roots come from GAME_SOURCE_DIR, so the tests don't depend on the working directory. The
// test folder holds broken files next to good ones, which is why the game's real assets have a
// root of their own.
const std::filesystem::path kData = std::filesystem::path(GAME_SOURCE_DIR) / "tests/game/Weapon/data";
const std::filesystem::path kAssets = std::filesystem::path(GAME_SOURCE_DIR) / "assets";

std::vector<std::string> Messages(const AssetErrors& errors)
{
    // Copies each text in the order reported, so the list no longer depends on the errors that own
    // the what() pointers.
    std::vector<std::string> out;
    for (const AssetError& e : errors) out.emplace_back(e.what());
    return out;
}

TEST(WeaponConfigLoad, FieldsAndDefaults)
{
    AssetDatabase db(kData);
    const WeaponConfig* const blaster = db.Load<WeaponConfig>("weapons/blaster.json");
    // The error text is read only when there is one, because Errors()[0] on an empty list would be
    // out of range.
    ASSERT_NE(blaster, nullptr) << (db.HasErrors() ? db.Errors()[0].what() : "");
    EXPECT_EQ(blaster->name, "blaster");
    EXPECT_EQ(blaster->WeaponName, "Blaster");
    EXPECT_EQ(blaster->WeaponSprite.Name, "Blaster");
    EXPECT_EQ(blaster->WeaponSprite.Shape, Shape::Star);
    EXPECT_EQ(blaster->Description, "A steady single shot.");
    EXPECT_EQ(blaster->Type, 2);
    EXPECT_EQ(blaster->AttackInterval, 0.75f);
    // Compares addresses: loading the same path again has to give the very object the weapon's
    // reference holds, not a second copy.
    EXPECT_EQ(blaster->shooter.Get(), db.Load<ShooterConfigBase>("shooters/one.json"));
    ASSERT_EQ(blaster->upgradeDatas.size(), 3u);
    EXPECT_EQ(blaster->upgradeDatas[2].DmgAdded, 5);
    // The row adds to the base damage: 10 + 5 = 15.
    EXPECT_EQ(blaster->upgradeDatas[2].AddDmgValue(10), 15);

    const WeaponConfig* const defaults = db.Load<WeaponConfig>("weapons/defaults.json");
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->WeaponName, "");
    EXPECT_EQ(defaults->Type, 0);
    // The default has to be a legal interval in its own right, since an explicit 0 is refused in
    // the next test.
    EXPECT_EQ(defaults->AttackInterval, 1.0f);
    EXPECT_TRUE(defaults->upgradeDatas.empty());
    EXPECT_FALSE(db.HasErrors());
}

TEST(WeaponConfigLoad, BadValuesAreRefusedNamingFileFieldAndRule)
{
    struct Case {
        const char* path;
        std::vector<std::string> messages;
    };
    // Values just outside the limits come first: 0 is the excluded lower end, 3 is one past the
    // top slot. The last file shows that loading goes on after the first fault, and that the
    // missing shooter's own error precedes those of the weapon that refers to it.
    const Case cases[] = {
        {"weapons/interval_zero.json", {"assets/weapons/interval_zero.json: /AttackInterval: must be > 0 and at most 3600, got 0"}},
        {"weapons/type_three.json", {"assets/weapons/type_three.json: /Type: must be <= 2, got 3"}},
        {"weapons/broken.json",
         {
             "assets/shooters/missing.json: file not found",
             "assets/weapons/broken.json: /Type: must be >= 0, got -1",
             "assets/weapons/broken.json: /AttackInterval: must be > 0 and at most 3600, got -2",
             "assets/weapons/broken.json: /shooter: cannot use \"shooters/missing.json\": it has errors",
             "assets/weapons/broken.json: /upgradeDatas/0/DmgAdded: expected an integer, got \"two\"",
             "assets/weapons/broken.json: /Damage: unknown field",
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new database for each case, so errors of an earlier file can't add to this file's
        // count.
        AssetDatabase db(kData);
        LogCapture log;
        EXPECT_EQ(db.Load<WeaponConfig>(c.path), nullptr);
        const std::vector<std::string> messages = Messages(db.Errors());
        // Fatal on purpose: the loop below indexes c.messages with positions from messages, so the
        // sizes must agree first.
        ASSERT_EQ(messages.size(), c.messages.size()) << ::testing::PrintToString(messages);
        // rfind starting at position 0 can match only at the start of the text, so a result of 0
        // means "begins with".
        for (std::size_t i = 0; i < messages.size(); ++i) {
            // A message may go on after the rule (the unknown-field line lists the known ones).
            EXPECT_EQ(messages[i].rfind(c.messages[i], 0), 0u) << messages[i];
        }
    }
}

TEST(WeaponConfigLoad, TheGamesWeaponsLoadTakeOneSlotEachAndFire)
{
    // Declared before the fixture and therefore destroyed after it, so the world is gone before
    // its assets are.
    AssetDatabase db(kAssets);
    db.MakeCurrent();
    WeaponFixture f;
    f.AddEnemy(Vector3{1.0f, 2.0f, 0.0f});
    f.Tick(8); // 2 s: every cool-down has passed
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "weapons"))
        if (entry.path().extension() == ".json") files.push_back("weapons/" + entry.path().filename().string());
    // directory_iterator gives no fixed order; sorting makes the weapons load and fire in the same
    // sequence on every machine.
    std::sort(files.begin(), files.end());
    // Without this an empty folder would skip the loop and pass.
    ASSERT_FALSE(files.empty());

    LogCapture log;
    std::set<int> slots;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const WeaponConfig* const config = db.Load<WeaponConfig>(file);
        ASSERT_NE(config, nullptr);
        EXPECT_FALSE(config->WeaponName.empty());
        EXPECT_TRUE(slots.insert(config->Type).second) << "two weapons for slot " << config->Type;
        EXPECT_EQ(config->upgradeDatas.size(), 7u); // one row per level up to the top
        const std::shared_ptr<Weapon> weapon = config->CreateWeapon();
        ASSERT_NE(weapon, nullptr);
        ASSERT_NE(weapon->_shooter, nullptr);
        // Bullets of the weapons tested earlier may still be flying, so the check is for growth
        // and not for a fixed number. No frame runs in between: the first bullet must appear
        // within TryAttack itself.
        const std::size_t before = FindObjectsOfType<Bullet>().size();
        EXPECT_TRUE(weapon->TryAttack());
        EXPECT_GT(FindObjectsOfType<Bullet>().size(), before);
    }
    // Three more seconds of play, so that errors raised by bullets in flight also reach the log
    // before it is read.
    f.Tick(12);
    for (const AssetError& error : db.Errors()) ADD_FAILURE() << error.what();
    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
}

} // namespace
} // namespace game::weapon_test
