// The whole first level, unattended: `game --headless --autoplay` plays "Level1" from the
// start screen to its outcome with the scripted player, and the level's own designer data
// keeps the rules that make such a run possible (every enemy a clip is asked for exists,
// and every wave and weapon level has its rows in the balance tables).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/Autoplay.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "game/Characters/Character.h"
#include "game/Characters/DeathShooter.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Characters/EnemyHealth.h"
#include "game/EnemySpawn/LevelWaves.h"
#include "game/EnemySpawn/Wave.h"
#include "game/EnemySpawn/WaveClip.h"
#include "game/EnemySpawn/WaveClip_CenterSpawn.h"
#include "game/EnemySpawn/WaveClip_Default.h"
#include "game/EnemySpawn/WaveClip_RandomSpawn.h"
#include "game/EnemySpawn/WaveClip_RoundSpawn.h"
#include "game/EnemySpawn/WaveClip_Through.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"
#include "game/Shooters/ShooterConfigBase.h"
#include "game/Shooters/SimpleShooter.h"
#include "game/SpecialBullets/Laser.h"
#include "game/Weapon/WeaponConfig.h"
#include "game/Utils/ReadFile.h"
#include "engine/core/Core.h"
#include "engine/log/Log.h"
#include "engine/platform/Paths.h"
#include "engine/camera/Camera.h"
#include "game/Managers/LevelManager.h"
#include "game/UI/UIManager.h"
#include "game/Utils/EventManager.h"
#include "tests/engine/storage/TempDataDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// An absolute starting point from the build, so the tests find the shipped assets whatever the
// working directory is.
const fs::path kAssets = fs::path(GAME_SOURCE_DIR) / "assets";
constexpr int kWeaponLevels = 8; // levels 0 to 7; the card prices the current level, the top one included

struct PlayResult {
    // Stays -1 when the pipe could not be opened or the child did not exit normally, so a check
    // for 0 fails in both cases.
    int exitCode = -1;
    std::vector<std::string> lines; // stdout
    std::string errors;             // stderr, shown when something fails
};

// Returns the bytes unchanged. A file that cannot be opened gives an empty string, not an error,
// so callers that care must check for the file themselves.
std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test a scratch folder of its own, which holds the stderr files and the game's data
// folders and is deleted afterwards.
class Autoplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time apart, and the test name
        // keeps the tests of one program apart.
        dir_ = fs::temp_directory_path() /
               ("autoplay-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left behind by a killed run could have the same
        // name; its old save file must not reach this run.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the real game binary to its end and collects what it printed. The tag names the run's
    // stderr file and data folder, so two runs in one test need different tags to start without
    // each other's save file.
    PlayResult Play(unsigned seed, const std::string& tag)
    {
        const fs::path errors = dir_ / (tag + ".stderr");
        // popen passes on only stdout, so stderr is sent to a file and read back later. That keeps
        // diagnostics out of the lines the test matches one by one.
        const std::string command = std::string(GAME_BINARY) + " --headless --autoplay --seed " + std::to_string(seed) +
                                    " --data-dir " + (dir_ / (tag + "-data")).string() + " 2>" + errors.string();
        PlayResult run;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return run;
        std::string out;
        std::array<char, 4096> buffer{};
        std::size_t n = 0;
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
        // Called only after the output was read to its end: pclose waits for the child, which
        // could itself be stuck writing to a full pipe.
        const int status = pclose(pipe);
        // pclose returns a wait status, not an exit code, and WEXITSTATUS is meaningful only when
        // WIFEXITED holds.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // getline drops the line ends and a final newline adds no empty entry, so the last element
        // is the last line the game printed.
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
        run.errors = ReadText(errors);
        return run;
    }

    fs::path dir_;
};

// Used for failure messages, which show the whole run and not just the line that did not match.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

// Plays seed 1 twice. The first run is checked line by line, against the level's wave count and
// against its save file; the second only has to print the same lines.
TEST_F(Autoplay, PlaysLevel1ToItsOutcomeAndTheSameSeedPlaysTheSameRun)
{
    const PlayResult first = Play(1, "first");
    ASSERT_EQ(first.exitCode, 0) << Joined(first.lines) << first.errors;
    // One wave line and the outcome line are the least a run can print; the code below relies on
    // this when it takes the last line and the one before it.
    ASSERT_GE(first.lines.size(), 2u) << Joined(first.lines) << first.errors;
    // It plays with the finger alone: it says so when a screen covers what it meant to press.
    EXPECT_EQ(first.errors.find("autoplay:"), std::string::npos) << first.errors;

    const std::regex outcome(R"((Win|OnLose) after [0-9]+\.[0-9]{2} s of game time)");
    // Groups 1 to 4 are wave number, kills, health and gold. Health may carry a minus sign, the
    // other numbers may not.
    const std::regex wave(R"(wave ([0-9]+): killed ([0-9]+), health (-?[0-9]+), gold ([0-9]+))");
    std::smatch match;
    // A named string, since match keeps iterators into the text it was matched against and must
    // not outlive it.
    const std::string last = first.lines.back();
    ASSERT_TRUE(std::regex_match(last, match, outcome)) << Joined(first.lines);
    const bool won = match[1] == "Win";

    int killed = 0;
    // Every line but the last has to be a wave line, so any other text on stdout fails the test.
    // Index 0 must report wave 1.
    for (std::size_t i = 0; i + 1 < first.lines.size(); ++i) {
        ASSERT_TRUE(std::regex_match(first.lines[i], match, wave)) << Joined(first.lines);
        EXPECT_EQ(std::stoi(match[1]), static_cast<int>(i) + 1) << "one line per wave, in order";
        killed += std::stoi(match[2]);
        // Health is checked only for a won run; after a loss the last line may well show none
        // left.
        if (won) {
            EXPECT_GT(std::stoi(match[3]), 0) << first.lines[i];
        }
    }
    EXPECT_GT(killed, 0) << Joined(first.lines);

    AssetDatabase db(kAssets);
    const LevelWaves* const level = db.Load<LevelWaves>("waves/Level1.json");
    ASSERT_NE(level, nullptr);
    if (won) {
        // One line for each wave plus the outcome: a level of 10 waves gives 11 lines. A lost run
        // may stop earlier, so its count is not checked.
        EXPECT_EQ(first.lines.size(), level->waves.size() + 1) << "a win plays every wave";
    }

    // The run's values were written at quit into the data folder it was given.
    const fs::path save = dir_ / "first-data" / "SaveFile.json";
    ASSERT_TRUE(fs::is_regular_file(save)) << "no save file after the run";
    // Malformed text makes parse throw, which the test framework reports as a failure of this
    // test.
    const nlohmann::json saved = nlohmann::json::parse(ReadText(save));
    ASSERT_TRUE(saved.contains("Gold") && saved["Gold"].is_number_integer()) << saved.dump();
    ASSERT_TRUE(saved.contains("Exp") && saved["Exp"].is_number()) << saved.dump();
    ASSERT_TRUE(saved.contains("KeyCount") && saved["KeyCount"].is_number_integer()) << saved.dump();
    // Fills match from the last wave's line, next to last in the output, for the gold comparison
    // below.
    ASSERT_TRUE(std::regex_match(first.lines[first.lines.size() - 2], match, wave));
    EXPECT_GE(saved["Gold"].get<int>(), std::stoi(match[4])) << "at least the gold of the last wave's line";
    if (won) {
        EXPECT_GT(saved["Gold"].get<int>(), 0);
    }

    // The new tag gives this run an empty data folder, so the seed is all it shares with the
    // first. Sharing the folder would let the saved gold change the outcome.
    const PlayResult second = Play(1, "second");
    EXPECT_EQ(second.exitCode, 0) << second.errors;
    EXPECT_EQ(second.lines, first.lines) << "the same seed plays the same run";
}

// What one activation of a clip takes from its queue, at most.
int TakePerActivation(const WaveClip& clip)
{
    // The casts are tried in order and the first that fits decides, so a type derived from a
    // tested one would be counted by its base's rule.
    if (const auto* ring = dynamic_cast<const WaveClip_Default*>(&clip)) return static_cast<int>(ring->SpawnCount());
    if (dynamic_cast<const WaveClip_CenterSpawn*>(&clip) != nullptr) return 1;
    if (const auto* through = dynamic_cast<const WaveClip_Through*>(&clip)) return through->roundSpawnCount;
    // Three groups of 4 take 12. Any kind not tested above also ends here, so a new kind that
    // takes a different number needs its own branch.
    return clip.GroupCount * clip.CountPerGroup; // the two spawn-point kinds, with enough points
}

// Activations inside the clip's window at its interval, with the frames falling on time.
int Activations(const WaveClip& clip)
{
    // Start and end are fractions of the wave's time, so their difference times WaveTime is the
    // window in the unit of Interval.
    const float window = (clip.EndPercentage - clip.StartPercentage) * Wave::WaveTime;
    // The 1 added is the activation at the very start: a window of 10 with interval 3 fires at 0,
    // 3, 6 and 9, which is floor(3.33) + 1 = 4. An empty window still fires once, a reversed one
    // not at all.
    return window < 0.0f ? 0 : static_cast<int>(std::floor(window / clip.Interval)) + 1;
}

DataTable Table(const std::string& file)
{
    // Parses the text from the assets folder directly, so a test needs no Paths setup before it;
    // the file name is passed along with the text.
    return ReadFile::ParseCSV(ReadText(kAssets / "StreamingAssets" / file), file);
}

// What a configuration and its sub-shooters fire: whether a beam, and which module kinds.
void CollectShots(const ShooterConfigBase& config, bool& laser, std::set<std::string>& modules, int depth = 0)
{
    // Results are only added, never reset, so one flag and one set can gather the shots of many
    // configurations over many calls.
    if (const GameObject* const bullet = config.Bullet.Get()) laser = laser || bullet->GetComponent<Laser>() != nullptr;
    for (const AssetRef<BulletMovementObj>& module : config.bulletMovement)
        if (const BulletMovementObj* const kind = module.Get()) modules.insert(ReadableTypeName(typeid(*kind)));
    // The check comes after this configuration's own shots were gathered. With the first call at
    // depth 0, depth 4 still descends and depth 5 is gathered but goes no further, so a cycle ends
    // after six levels.
    if (depth > 4) return; // configurations may name each other
    for (const SubShooterData& sub : config.SubShooterDatas)
        if (const ShooterConfigBase* const inner = sub.SubShooter.Get()) CollectShots(*inner, laser, modules, depth + 1);
}

// Gathers what the player's weapons and the death shots of the level's enemies fire, then asks for
// a beam, a homing module and a bouncing module somewhere among them.
TEST(Level1Content, ItsWeaponsAndEnemiesFireABeamAHomingAndABouncingModule)
{
    AssetDatabase db(kAssets);
    const LevelWaves* const level = db.Load<LevelWaves>("waves/Level1.json");
    ASSERT_NE(level, nullptr) << (db.HasErrors() ? db.Errors()[0].what() : "");
    bool laser = false;
    std::set<std::string> modules;
    const GameObject* const player = db.LoadTemplate("templates/player/Character_Player.json");
    ASSERT_NE(player, nullptr);
    for (const AssetRef<WeaponConfig>& weapon : player->GetComponent<PlayerWeapon>()->WeaponConfigs)
        if (const ShooterConfigBase* const shooter = weapon->shooter.Get()) CollectShots(*shooter, laser, modules);
    for (const AssetRef<Wave>& wave : level->waves) {
        for (const AssetRef<WaveClip>& clip : wave->WaveClips) {
            // An enemy may carry several death shooters, or none, in which case the loop adds
            // nothing.
            for (const DeathShooter* const death : clip->TargetEnemy->GetComponents<DeathShooter>()) {
                const GameObject* const shot = death->DeathShoot.Get();
                // A death shot without a SimpleShooter, or one without a weapon, is skipped and
                // not reported, since only the total over the level matters here.
                const SimpleShooter* const shooter = shot != nullptr ? shot->GetComponent<SimpleShooter>() : nullptr;
                if (shooter != nullptr && shooter->weapon.Get() != nullptr) CollectShots(*shooter->weapon, laser, modules);
            }
        }
    }
    EXPECT_TRUE(laser) << "no beam is fired in the level";
    // True when at least one of the listed kinds was gathered. The names are compared as text, so
    // renaming a movement class means changing the lists below as well; the compiler will not
    // notice.
    const auto any = [&](std::initializer_list<const char*> kinds) {
        for (const char* kind : kinds)
            if (modules.count(kind) != 0) return true;
        return false;
    };
    EXPECT_TRUE(any({"BulletMovementObj_TraceOnce", "BulletMovementObj_IntervalTrace", "BulletMovementObjTracePosition",
                     "BulletMovementObjTracePlayerPos"}))
        << "no homing module";
    EXPECT_TRUE(any({"BulletMovementObj_Bounce", "BulletMovementObj_BounceByDistance"})) << "no bouncing module";
}

// Checks the level's data without playing it: the enemy count of each clip against what its
// activations take, the parts each enemy template needs, and totals over the whole level.
TEST(Level1Content, WavesUseEveryClipKindAndMakeExactlyTheEnemiesTheirClipsTake)
{
    AssetDatabase db(kAssets);
    const LevelWaves* const level = db.Load<LevelWaves>("waves/Level1.json");
    ASSERT_NE(level, nullptr) << (db.HasErrors() ? db.Errors()[0].what() : "");
    ASSERT_GE(level->waves.size(), 10u);

    const DataTable maxHealth = Table("CharacterMaxHealth.csv");
    std::set<std::string> kinds;
    // Holds pointers, so clips that share one template object count it once towards the variety
    // asked for at the end.
    std::set<const GameObject*> enemies;
    int elites = 0;
    int eliteSwitches = 0;
    for (std::size_t w = 0; w < level->waves.size(); ++w) {
        const Wave& wave = *level->waves[w];
        SCOPED_TRACE("wave " + std::to_string(w + 1) + " \"" + wave.name + "\"");
        elites += wave.IsElite ? 1 : 0;
        // Counts only waves with both flags set; a stage switch on an ordinary wave does not
        // satisfy the check after the loop.
        eliteSwitches += wave.IsElite && wave.GotoNextScene ? 1 : 0;
        EXPECT_FALSE(wave.WaveClips.empty());
        for (const AssetRef<WaveClip>& ref : wave.WaveClips) {
            const WaveClip& clip = *ref;
            SCOPED_TRACE("clip \"" + clip.name + "\"");
            // The text of typeid names differs between compilers, which does no harm here: it only
            // tells the kinds apart for counting.
            kinds.insert(typeid(clip).name());
            // Fewer enemies than the activations take logs empty requests; more leave some
            // in the pool for the rest of the level, so no enemy is ever the wave's last.
            EXPECT_EQ(clip.EnemyCount(), static_cast<long long>(Activations(clip)) * TakePerActivation(clip));
            // The clip's windows close in time for the wave to be cleared soon after.
            EXPECT_LE(clip.EndPercentage, 1.0f);

            const GameObject* const enemy = clip.TargetEnemy.Get();
            // Stops the whole test, not just this clip, because the lines below dereference the
            // pointer.
            ASSERT_NE(enemy, nullptr);
            enemies.insert(enemy);
            const Character* const character = enemy->GetComponent<Character>();
            ASSERT_NE(character, nullptr) << enemy->name;
            EXPECT_EQ(character->Team, Character::CharacterTeam::Enemy) << enemy->name;
            EXPECT_NE(enemy->GetComponent<EnemyHealth>(), nullptr) << enemy->name;
            // Character ids count from 1 and rows from 0, so id 3 needs row 2.
            EXPECT_TRUE(maxHealth.HasCell(character->ID - 1, 2)) << enemy->name << " has no maximum-health row";
        }
    }
    EXPECT_EQ(kinds.size(), 5u) << "every clip kind is played";
    EXPECT_GE(elites, 2);
    EXPECT_GE(eliteSwitches, 1) << "an elite wave switches the stage";
    EXPECT_GE(enemies.size(), 4u);
    // Problems the database gathered while loading also fail the test, even when no check above
    // touched the asset concerned.
    for (const AssetError& error : db.Errors()) ADD_FAILURE() << error.what();
}

// Every enemy the shipped waves and the template clips can spawn loads as an enemy, and a
// copy of it comes to life in a running level (its first frames) without an error line.
TEST(Level1Content, EveryEnemyAWaveOrATemplateClipCanSpawnLoadsAndComesToLife)
{
    engine::testing::TempDataDir dataDir;
    Paths::SetAssetsDir(kAssets); // the shipped balance tables; the writable copies go to the temp folder
    AssetDatabase db(kAssets);
    db.MakeCurrent();
    const LevelWaves* const level = db.Load<LevelWaves>("waves/Level1.json");
    ASSERT_NE(level, nullptr) << (db.HasErrors() ? db.Errors()[0].what() : "");
    std::vector<const WaveClip*> clips = WaveClip::GetAllTemplates();
    EXPECT_GE(clips.size(), 6u) << "a template clip for each kind of enemy";
    // The level's own clips join the templates, so both sources pass through the same checks.
    for (const AssetRef<Wave>& wave : level->waves)
        for (const AssetRef<WaveClip>& clip : wave->WaveClips) clips.push_back(clip.Get());

    // Several clips may name the same enemy; the set makes sure each is brought to life once.
    std::set<const GameObject*> enemies;
    for (const WaveClip* clip : clips) {
        SCOPED_TRACE("clip \"" + clip->name + "\"");
        const GameObject* const enemy = clip->TargetEnemy.Get();
        ASSERT_NE(enemy, nullptr);
        const Character* const character = enemy->GetComponent<Character>();
        ASSERT_NE(character, nullptr) << enemy->name;
        EXPECT_EQ(character->Team, Character::CharacterTeam::Enemy) << enemy->name;
        enemies.insert(enemy);
    }
    for (const GameObject* enemy : enemies) {
        SCOPED_TRACE(enemy->name);
        // World and log capture are made anew for each enemy, so objects and messages of one
        // cannot be blamed on the next.
        World world;
        LogCapture log;
        // Builds a small running level by hand: camera, event manager, HUD, level manager and
        // player all stand before the enemy is created.
        GameObject* const camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<Camera>();
        GameObject::Create("Events")->AddComponent<EventManager>();
        const GameObject* const ui = db.Load<GameObject>("templates/ui/UIRoot.json");
        ASSERT_NE(ui, nullptr);
        Instantiate(*ui)->GetComponent<UIManager>()->Init(); // an elite shows its health bar on the HUD
        LevelManager* const registry = GameObject::Create("Level")->AddComponent<LevelManager>();
        registry->CurrentWaveIndex = 1;
        GameObject* const player = GameObject::Create("Player");
        // Puts the player 10 units below the point where the enemy appears.
        player->transform().SetPosition({0, -6, 0});
        registry->CurrentPlayer = player->AddComponent<Character_Player>();
        ASSERT_NE(registry->SimpleInstantiateEnemy(*enemy, {0, 4, 0}), nullptr);
        // Thirty steps of 1/60 make half a second of game time, advanced by the loop and not by
        // the clock.
        for (int frame = 0; frame < 30; ++frame) world.Tick(1.0f / 60.0f);
        // Only lines at error level fail the test; information and other levels may appear.
        for (const LogLine& line : log.Lines())
            if (line.level == LogLevel::Error) ADD_FAILURE() << line.text;
    }
    for (const AssetError& error : db.Errors()) ADD_FAILURE() << error.what();
}

// Every object template ships for a reason: some other asset names it (a scene, a wave, a weapon,
// another template), so nothing in templates/ is dead weight a designer would edit in vain.
TEST(Level1Content, EveryTemplateIsNamedBySomeOtherAsset)
{
    // Each JSON file is read once up front, as every template is then searched for in all of the
    // texts.
    std::vector<std::pair<fs::path, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.emplace_back(entry.path(), ReadText(entry.path()));
    }
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / "templates")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Object trees only: a shooter configuration kept beside its templates says its "type".
        if (nlohmann::json::parse(ReadText(entry.path()), nullptr, false).contains("type")) continue;
        // Builds the reference as it stands in the data, such as "templates/ui/UIRoot.json":
        // relative to the assets folder, with forward slashes. The quotes are part of the search
        // text, so a longer path with the same ending does not match.
        const std::string name = "\"" + fs::relative(entry.path(), kAssets).generic_string() + "\"";
        bool named = false;
        // A template that names itself does not count. The path comparison works because both
        // walks start from kAssets and so spell a file's path the same way.
        for (const auto& [path, text] : files) named = named || (path != entry.path() && text.find(name) != std::string::npos);
        EXPECT_TRUE(named) << name << " is named by no asset";
    }
}

// Checks the shipped tables for enough rows, readable numbers and sensible values, so that a level
// or weapon change without its rows fails here.
TEST(Level1Content, BalanceTablesHaveARowForEveryWaveAndWeaponLevel)
{
    AssetDatabase db(kAssets);
    const LevelWaves* const level = db.Load<LevelWaves>("waves/Level1.json");
    ASSERT_NE(level, nullptr);
    const int waves = static_cast<int>(level->waves.size());

    // The rows are a minimum and more are allowed; the column numbers count from 0.
    struct Need {
        const char* file;
        int rows;
        std::vector<int> numberColumns;
    };
    // The first two entries follow the level's length, so a wave added to Level1 needs a new row
    // in both enemy tables.
    const std::vector<Need> needs = {
        {"EnemyLevel.csv", waves, {1}},
        {"EnemyLoot.csv", waves, {1}},
        {"WeaponUpgrade.csv", kWeaponLevels, {1}},
        {"WeaponPropertyRange.csv", 6, {2, 3}}, // ids 1 to 6: the bullet-speed kind reads id 6
        {"CharacterMaxHealth.csv", 1, {2}},
    };
    for (const Need& need : needs) {
        SCOPED_TRACE(need.file);
        const DataTable table = Table(need.file);
        ASSERT_TRUE(table.loaded);
        ASSERT_GE(table.RowCount(), need.rows);
        // Goes over all rows present, not just the required ones, so a spare row with unreadable
        // text fails too.
        for (int row = 0; row < table.RowCount(); ++row) {
            for (const int col : need.numberColumns) {
                EXPECT_TRUE(ReadFile::ParseFloat(table.Cell(row, col)).has_value()) << "row " << row << " column " << col;
            }
        }
    }
    const DataTable ranges = Table("WeaponPropertyRange.csv");
    for (int row = 0; row < ranges.RowCount(); ++row) {
        // Equal bounds pass; only a minimum above its maximum is refused.
        EXPECT_LE(ranges.CellFloat(row, 2), ranges.CellFloat(row, 3)) << "row " << row << ": minimum above maximum";
    }
    const DataTable loot = Table("EnemyLoot.csv");
    const DataTable costs = Table("WeaponUpgrade.csv");
    // Loot of 0 is accepted here, whereas the upgrade check on the next line demands a cost above
    // 0.
    for (int row = 0; row < loot.RowCount(); ++row) EXPECT_GE(loot.CellInt(row, 1), 0) << "EnemyLoot row " << row;
    for (int row = 0; row < costs.RowCount(); ++row) EXPECT_GT(costs.CellInt(row, 1), 0) << "WeaponUpgrade row " << row;
}

} // namespace
} // namespace game
