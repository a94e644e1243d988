/*
 * Checks that gold, experience and keys survive between runs through the save file, and that a
 * saved player transform is put back. The values live in SharedData, which tells its observers
 * about changes; SaveManager writes them when the world quits and, on InitSave, either loads them
 * or deletes the file, depending on AutoSave. A saved player entry needs a player object, so a
 * routine waits across world ticks until one is assigned. Since the values are shared by the whole
 * program, the fixture resets them around each test.
 */
#include "game/Save/SaveConfig.h"
#include "game/Save/SaveController.h"
#include "game/Save/SaveManager.h"
#include "game/Save/SharedData.h"

#include "engine/routine/RoutineScheduler.h"
#include "tests/engine/storage/TempDataDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::testing::TempDataDir;

// The run values are program-wide: every test starts and ends with them at 0.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override { ResetRunValues(); }
    void TearDown() override
    {
        // Observers go before the reset below. They hold a reference to a vector local to the test
        // body, which is gone by now, and resetting a value that is not 0 would call them.
        for (const ObserverToken token : goldTokens_) {
            SharedData::Gold.Unregister(token);
        }
        for (const ObserverToken token : expTokens_) {
            SharedData::Exp.Unregister(token);
        }
        for (const ObserverToken token : keyTokens_) {
            SharedData::KeyCount.Unregister(token);
        }
        ResetRunValues();
    }
    static void ResetRunValues()
    {
        SharedData::Gold = 0;
        SharedData::Exp = 0.0f;
        SharedData::KeyCount = 0;
    }
    // Records "Gold=5" style lines for every change of the three values.
    void Listen(std::vector<std::string>& heard)
    {
        // The caller's vector is captured by reference and has to live as long as values may
        // change in the test.
        goldTokens_.push_back(SharedData::Gold.Register([&heard](int v) { heard.push_back("Gold=" + std::to_string(v)); }));
        // Formatted with fmt because it gives the short form "35.5", where std::to_string would
        // give "35.500000".
        expTokens_.push_back(SharedData::Exp.Register([&heard](float v) { heard.push_back("Exp=" + fmt::format("{}", v)); }));
        keyTokens_.push_back(
            SharedData::KeyCount.Register([&heard](int v) { heard.push_back("KeyCount=" + std::to_string(v)); }));
    }

    // A member, so each test gets its own folders, which are there before SetUp and last until
    // after TearDown.
    TempDataDir dir_;
    // Tokens are kept apart by value because each must be handed back to the observable that
    // issued it.
    std::vector<ObserverToken> goldTokens_;
    std::vector<ObserverToken> expTokens_;
    std::vector<ObserverToken> keyTokens_;
};

TEST_F(SaveTest, SharedDataStartsAtZeroAndNotifiesOnChange)
{
    EXPECT_EQ(SharedData::Gold.Value(), 0);
    EXPECT_EQ(SharedData::Exp.Value(), 0.0f);
    EXPECT_EQ(SharedData::KeyCount.Value(), 0);
    EXPECT_EQ(SharedData::MaxExp, 100.0f);

    std::vector<std::string> heard;
    Listen(heard);
    SharedData::Gold = 0;
    EXPECT_TRUE(heard.empty());
    SharedData::Gold += 10;
    // Gold is already 10 after the addition, so this assignment is silent and the list has one
    // Gold line. The float line comes last because the order is that of the changes.
    SharedData::Gold = 10;
    SharedData::KeyCount = 1;
    SharedData::Exp = 2.5f;
    EXPECT_EQ(heard, (std::vector<std::string>{"Gold=10", "KeyCount=1", "Exp=2.5"}));
}

TEST_F(SaveTest, ConfigNamesTheFileTheStoreWrites)
{
    EXPECT_EQ(SaveConfig::SaveFileName, "SaveFile.json");
    // The two names are separate constants and have to agree, or code that uses one would look for
    // a file written under the other.
    EXPECT_EQ(SaveConfig::SaveFileName, SaveFile::kDefaultFileName);
    EXPECT_EQ(SaveConfig::GoldSaveKey, "Gold");
    EXPECT_EQ(SaveConfig::ExpSaveKey, "Exp");
    EXPECT_EQ(SaveConfig::KeyCountSaveKey, "KeyCount");
    EXPECT_EQ(SaveConfig::PlayerSaveKey, "Player");
    EXPECT_EQ(SaveConfig::EnemySaveKey, "Enemy");

    SaveController::Save<int>("Gold", 3);
    SaveController::Save<int>("Other", 4);
    // Takes out one entry and keeps the file with the others, so "Other" can still be loaded;
    // DeleteAllSave below removes the file itself.
    SaveController::DeleteSave("Gold");
    EXPECT_FALSE(SaveFile::KeyExists("Gold"));
    EXPECT_EQ(SaveController::Load<int>("Other", 0), 4);
    SaveController::DeleteAllSave();
    EXPECT_FALSE(std::filesystem::exists(dir_.Data() / SaveConfig::SaveFileName));
}

TEST_F(SaveTest, QuitWritesTheThreeRunValues)
{
    World world;
    GameObject* holder = GameObject::Create("SaveManager");
    holder->AddComponent<SaveManager>();
    world.Tick(0.02f);

    // Set after the only frame, so these numbers can reach the file only if the values are read
    // after that frame.
    SharedData::Gold = 120;
    SharedData::Exp = 35.5f;
    SharedData::KeyCount = 2;
    world.Quit();

    const nlohmann::json onDisk = nlohmann::json::parse(TempDataDir::Read(dir_.Data() / "SaveFile.json"));
    // A set makes the order of keys in the file irrelevant, while a missing or additional key
    // still fails the comparison.
    std::set<std::string> keys;
    for (const auto& [key, value] : onDisk.items()) {
        keys.insert(key);
    }
    EXPECT_EQ(keys, (std::set<std::string>{"Gold", "Exp", "KeyCount"}));
    EXPECT_EQ(onDisk["Gold"], 120);
    // 35.5 has an exact binary form, so the float survives the trip through text and compares
    // equal to the double.
    EXPECT_EQ(onDisk["Exp"], 35.5);
    EXPECT_EQ(onDisk["KeyCount"], 2);
    EXPECT_EQ(SharedData::Gold.Value(), 120) << "quitting does not touch the values";
}

TEST_F(SaveTest, InitSaveWithAutoSaveLoadsTheValuesBack)
{
    SaveController::Save<int>("Gold", 120);
    SaveController::Save<float>("Exp", 35.5f);
    SaveController::Save<int>("KeyCount", 2);

    World world;
    GameObject* holder = GameObject::Create("SaveManager");
    SaveManager* manager = holder->AddComponent<SaveManager>();
    manager->AutoSave = true;
    world.Tick(0.02f);

    std::vector<std::string> heard;
    // Registered after the file is prepared and the frame has run, so only the changes made by
    // InitSave are heard.
    Listen(heard);
    manager->InitSave();
    EXPECT_EQ(heard, (std::vector<std::string>{"Gold=120", "Exp=35.5", "KeyCount=2"}));
    EXPECT_EQ(SharedData::Gold.Value(), 120);
    EXPECT_EQ(SharedData::Exp.Value(), 35.5f);
    EXPECT_EQ(SharedData::KeyCount.Value(), 2);
    EXPECT_TRUE(SaveFile::FileExists());
    EXPECT_EQ(world.Routines().Count(), 0u) << "without a Player entry it never waits for the player";
}

TEST_F(SaveTest, InitSaveWithoutAutoSaveDeletesTheFileFirst)
{
    SaveController::Save<int>("Gold", 120);
    SaveController::Save<float>("Exp", 35.5f);
    SaveController::Save<int>("KeyCount", 2);
    // Differs from both 0 and the saved 120. Loading before the deletion would be heard as
    // "Gold=120", whereas the expected single line shows a direct step from 7 to 0.
    SharedData::Gold = 7;

    World world;
    GameObject* holder = GameObject::Create("SaveManager");
    // AutoSave is left alone here, so the test relies on its being off by default.
    SaveManager* manager = holder->AddComponent<SaveManager>();
    world.Tick(0.02f);

    std::vector<std::string> heard;
    Listen(heard);
    manager->InitSave();
    EXPECT_FALSE(SaveFile::FileExists());
    EXPECT_EQ(heard, (std::vector<std::string>{"Gold=0"})) << "only a value that was not 0 changes";
    EXPECT_EQ(SharedData::Exp.Value(), 0.0f);
    EXPECT_EQ(SharedData::KeyCount.Value(), 0);
}

TEST_F(SaveTest, PlayerEntryWaitsForThePlayerThenMovesIt)
{
    {
        // The prototype serves only to write the entry and is destroyed before the world exists,
        // so what the player receives later must come from the file.
        GameObject* saved = GameObject::CreatePrototype("Saved");
        saved->transform().SetLocalPosition(Vector3{3.0f, -2.0f, 0.0f});
        saved->transform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 90.0f));
        saved->transform().SetLocalScale(Vector3{2.0f, 2.0f, 1.0f});
        ASSERT_TRUE(SaveFile::Save(SaveConfig::PlayerSaveKey, saved->transform()));
        GameObject::DestroyPrototype(saved);
    }

    World world;
    GameObject* holder = GameObject::Create("SaveManager");
    SaveManager* manager = holder->AddComponent<SaveManager>();
    manager->AutoSave = true;
    GameObject* player = GameObject::Create("Player");
    world.Tick(0.02f);

    manager->InitSave();
    // Two frames pass without a player to show that the routine keeps waiting instead of giving
    // up, and that the object named "Player" is not picked up by its name.
    world.Tick(0.02f);
    world.Tick(0.02f);
    EXPECT_EQ(world.Routines().Count(), 1u) << "waiting for the player";
    EXPECT_EQ(player->transform().LocalPosition(), Vector3{});

    // The routine sees the assignment on the next tick, applies the saved transform and ends
    // within that same tick.
    manager->player = player;
    world.Tick(0.02f);
    EXPECT_EQ(world.Routines().Count(), 0u);
    EXPECT_EQ(player->transform().LocalPosition(), (Vector3{3.0f, -2.0f, 0.0f}));
    EXPECT_EQ(player->transform().LocalScale(), (Vector3{2.0f, 2.0f, 1.0f}));
    const Quaternion expected = Quaternion::Euler(0.0f, 0.0f, 90.0f);
    // The dot product of two equal unit quaternions is 1. The tolerance allows for rounding, which
    // an exact comparison of the components would not.
    EXPECT_NEAR(Quaternion::Dot(player->transform().LocalRotation(), expected), 1.0f, 1e-6f);
}

TEST_F(SaveTest, BadPlayerEntryLeavesTheTransformAlone)
{
    // The position has two numbers instead of three, and rotation and scale are absent, so the
    // entry cannot describe a whole transform.
    SaveFile::SaveJson("Player", nlohmann::json{{"position", {1, 2}}});
    World world;
    GameObject* player = GameObject::Create("Player");
    player->transform().SetLocalPosition(Vector3{5.0f, 5.0f, 0.0f});
    const LogCapture capture;
    EXPECT_FALSE(SaveController::LoadInto("Player", player->transform()));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"Player\""));
    // The values 5 and 5 differ from both the default position and the 1 and 2 in the entry, so a
    // partial load or a reset would show.
    EXPECT_EQ(player->transform().LocalPosition(), (Vector3{5.0f, 5.0f, 0.0f}));
}

} // namespace
} // namespace game
