// The game binary as players, designers and CI start it.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The outcome of one run. An exit code of -1 lies outside the 0 to 255 a process can return, so it
// marks a run that could not be started or did not exit normally.
struct RunResult {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

RunResult RunGame(const std::string& arguments)
{
    // The shell splits this line into words, so the arguments, paths included, must already be in
    // a form the shell reads as intended. The redirection puts stderr into the same pipe, which
    // lets the tests search errors and ordinary log lines in one string.
    const std::string command = std::string(GAME_BINARY) + " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer{};
    // The pipe is read to its end before pclose waits for the process; a game with much to print
    // would otherwise block on a full pipe. The byte count goes to append because a chunk is not
    // null-terminated.
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
    // pclose gives a wait status, not the exit code, so the code has to be unpacked, and that is
    // valid just for a normal exit.
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Gives each test a folder of its own under the system's temp folder. The data folder, the asset
// copies and the screenshots all go below it, so TearDown clears everything with one removal.
class GameBinary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A parameterised test's name holds a '/' ("Draws.../3"): one folder, never a nest of two.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // For example "DrawsTheSamplesBulletsInFlight/laser_beam" becomes
        // "DrawsTheSamplesBulletsInFlight-laser_beam". With the slash kept, TearDown would remove
        // the inner folder and leave the outer one.
        std::replace(name.begin(), name.end(), '/', '-');
        // The process ID keeps test processes running side by side apart, and the test name
        // separates the tests within one process.
        dir_ = fs::temp_directory_path() / ("game-binary-" + std::to_string(::getpid()) + "-" + name);
        // Clears what an interrupted run with the same process ID may have left; a path that does
        // not exist is no error here.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        fs::remove_all(dir_);
        EXPECT_EQ(dir_.parent_path(), fs::temp_directory_path()) << "removing the test's folder leaves nothing behind";
        EXPECT_FALSE(fs::exists(dir_));
    }

    // A copy of the project's assets that a test may break.
    fs::path CopyOfAssets()
    {
        // The target is the same on each call, and fs::copy without an overwrite option fails on
        // files that already exist. A test that copies more than once must remove the earlier copy
        // first, as the loops below do at the end of each pass.
        const fs::path copy = dir_ / "assets";
        fs::copy(fs::path(GAME_SOURCE_DIR) / "assets", copy, fs::copy_options::recursive);
        return copy;
    }
    // Runs within one test share this data folder, so a later run finds what an earlier one stored
    // there. The next test starts with a fresh one.
    std::string DataDirArgument() const { return "--data-dir " + (dir_ / "data").string(); }

    fs::path dir_;
};

TEST_F(GameBinary, HeadlessRunEndsOnTimeWithExitZero)
{
    const RunResult run = RunGame("--headless --seconds 2 " + DataDirArgument());
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// Counts matches that do not overlap, since the search resumes behind each hit: "aa" is found
// twice in "aaaa". The searched text must not be empty, or the position would not advance and the
// loop would not end.
std::size_t Occurrences(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

// A first launch of the unattended player on a fresh data folder: "Forbid
// Analytics!" is the run's first line, logged once as an error; the consent is
// given on its screen and stored; every analytics event sent is also a line of
// the analytics file in the data folder.
TEST_F(GameBinary, AFirstLaunchForbidsEngineAnalyticsAsksConsentAndKeepsTheAnalyticsFile)
{
    const RunResult run = RunGame("--headless --autoplay --seconds 12 " + DataDirArgument());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Forbid Analytics!"), 1u) << run.output;
    // The message must start two characters after the first ']' of the output, that is, behind the
    // bracket and a space. In "[x] error: ..." the bracket is at 2 and the message at 4. As find
    // returns the first match, this ties the message to the first bracketed prefix. If both are
    // missing the two sides still differ, so the check fails.
    EXPECT_EQ(run.output.find("error: Forbid Analytics!"), run.output.find(']') + 2) << run.output;

    // A missing file reads as an empty string, so the search below fails without a separate check
    // that the file exists.
    std::ifstream prefs(dir_ / "data" / "Preferences.json");
    const std::string stored((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_NE(stored.find("\"PrivicyPermitted\": 1"), std::string::npos) << stored;

    std::ifstream analytics(dir_ / "data" / "Analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(analytics, line);) lines.push_back(line);
    // The log is the reference: each "Analytics: event " in the output must have its line in the
    // file, so a lost or doubled line shows as a difference in the counts.
    const std::size_t sent = Occurrences(run.output, "Analytics: event ");
    ASSERT_GE(sent, 1u) << run.output;
    EXPECT_EQ(lines.size(), sent);
    EXPECT_EQ(lines.front(), R"({"event":"#PassWave","properties":{"#WaveIndex":"1"}})");
}

TEST_F(GameBinary, BrokenAssetNamesFileAndFieldAndExitsTwo)
{
    const fs::path assets = CopyOfAssets();
    {
        // The inner block closes the stream, which flushes the file before the game is started and
        // reads it.
        std::ofstream scene(assets / "scenes" / "Level1.json", std::ios::trunc);
        scene << R"([ { "name": "Main Camera", "components": [ { "type": "Camera", "OrthographicSize": "big" } ] } ])";
    }
    const RunResult run = RunGame("--headless --seconds 1 --assets " + assets.string() + " " + DataDirArgument());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    // The field is named by its path in the JSON: the first object of the scene, its first
    // component, then the key, which holds a string where a number belongs.
    EXPECT_NE(run.output.find("assets/scenes/Level1.json: /0/components/0/OrthographicSize:"), std::string::npos)
        << run.output;
}

TEST_F(GameBinary, UnknownComponentIsRefusedBeforeTheGameStarts)
{
    const fs::path assets = CopyOfAssets();
    {
        std::ofstream scene(assets / "scenes" / "Level1.json", std::ios::trunc);
        scene << R"([ { "name": "Thing", "components": [ { "type": "NoSuchComponent" } ] } ])";
    }
    const RunResult run = RunGame("--headless --seconds 1 --assets " + assets.string() + " " + DataDirArgument());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("NoSuchComponent"), std::string::npos) << run.output;
}

// Templates the game loads by path only while it plays are checked before it starts.
TEST_F(GameBinary, ABrokenRunTimeTemplateStopsTheGameBeforeItStarts)
{
    // Each file is broken in a fresh copy, so a refusal can be traced to that one template. The
    // message must name the file, as exit code 2 alone would not tell which one was refused.
    for (const char* file : {"UI/ElitePanel.json", "Particles/EnemySpawnEffect.json", "UI/PickableText.json"}) {
        SCOPED_TRACE(file);
        const fs::path assets = CopyOfAssets();
        {
            std::ofstream broken(assets / "Resources" / file, std::ios::trunc);
            broken << R"({ "name": "Broken", "components": [ { "type": "NoSuchComponent" } ] })";
        }
        const RunResult run = RunGame("--headless --seconds 1 --assets " + assets.string() + " " + DataDirArgument());
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(std::string("assets/Resources/") + file), std::string::npos) << run.output;
        fs::remove_all(assets);
    }
}

// A number past any range, deep nesting or an endless window: refused at load, naming file and field.
TEST_F(GameBinary, UnusableDesignerNumbersAreRefusedWithFileAndField)
{
    // One edit of a shipped asset. The text in "from" must match the file to the letter, spaces
    // included; its first occurrence is replaced by "to", and "message" is a part of the output
    // that the refusal must contain.
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* message;
    };
    // The pairs on one field reach different checks. 1e309 is beyond the largest double, about
    // 1.8e308, so it is refused as a number, while 1e6 is a valid number outside the field's
    // range. Likewise a Speed of 1e38 is reported against a bound of 1000000 and -5000 against a
    // bound of 1000. Some messages are given just up to the part that matters.
    const Case cases[] = {
        {"waves/wave_01.json", "\"EndPercentage\": 0.3", "\"EndPercentage\": 1e309",
         "assets/waves/wave_01.json: /WaveClips/0/EndPercentage: number out of range"},
        {"waves/wave_01.json", "\"EndPercentage\": 0.3", "\"EndPercentage\": 1e6",
         "assets/waves/wave_01.json: /WaveClips/0/EndPercentage: must be between"},
        {"templates/player/Character_Player.json", "\"Radius\": 0.45", "\"Radius\": 0",
         "assets/templates/player/Character_Player.json: /components/"},
        {"templates/pickups/Coin.json", "\"Radius\": 0.7", "\"Radius\": \"inf\"",
         "assets/templates/pickups/Coin.json: /components/2/Radius: must be > 0 and at most 1000, got inf"},
        {"templates/pickups/Coin.json", "\"EnableDelay\": 0.5", "\"EnableDelay\": \"inf\"",
         "assets/templates/pickups/Coin.json: /components/0/EnableDelay: must be between 0 and 3600, got inf"},
        {"templates/enemies/Enemy_Bat.json", "\"Speed\": 4.2", "\"Speed\": 1e38",
         "assets/templates/enemies/Enemy_Bat.json: /components/3/Speed: must be between -1000000 and 1000000"},
        {"templates/enemies/Enemy_Bat.json", "\"Speed\": 4.2", "\"Speed\": -5000",
         "assets/templates/enemies/Enemy_Bat.json: /components/3/Speed: must be between -1000 and 1000, got -5000"},
        {"scenes/Level1.json", "\"MinX\": -12", "\"MinX\": -1e38", "assets/scenes/Level1.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const fs::path assets = CopyOfAssets();
        const fs::path path = assets / c.file;
        std::string text;
        {
            // Read in a block of its own, so the file is closed before it is written again below.
            std::ifstream in(path);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const std::size_t at = text.find(c.from);
        // If a designer changes the shipped value, the test stops here and names the text it
        // missed; otherwise it would run the game on unbroken assets.
        ASSERT_NE(at, std::string::npos) << c.from << " in " << c.file;
        text.replace(at, std::strlen(c.from), c.to);
        // The temporary stream is destroyed at the end of the statement, so the file is complete
        // before the run.
        std::ofstream(path, std::ios::trunc) << text;
        const RunResult run = RunGame("--headless --seconds 1 --assets " + assets.string() + " " + DataDirArgument());
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        fs::remove_all(assets);
    }
    const fs::path assets = CopyOfAssets();
    // 100000 opening brackets and no closing one: the loader has to stop at its depth limit, well
    // before it reaches the end of the text.
    std::ofstream(assets / "shooters" / "ring_bloom.json", std::ios::trunc) << std::string(100000, '[');
    const RunResult run = RunGame("--pattern shooters/ring_bloom.json --headless --seconds 1 --assets " +
                                  assets.string() + " " + DataDirArgument());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("assets/shooters/ring_bloom.json: /0/0/0"), std::string::npos);
    // The reported path has a "/0" for each level, so a failure prints just the first 2000
    // characters of the output.
    EXPECT_NE(run.output.find("nested deeper than 256 levels"), std::string::npos) << run.output.substr(0, 2000);
}

TEST_F(GameBinary, ScreenshotWritesANonEmptyPng)
{
    const fs::path png = dir_ / "out.png";
    const RunResult run = RunGame("--headless --seconds 1 --screenshot " + png.string() + " " + DataDirArgument());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(fs::exists(png));
    std::ifstream file(png, std::ios::binary);
    // Starts as zeros, so a file shorter than eight bytes cannot match the signature.
    std::array<unsigned char, 8> signature{};
    file.read(reinterpret_cast<char*>(signature.data()), signature.size());
    // The eight bytes that open each PNG file. The size check after it rules out a file that has
    // little more than this header.
    const std::array<unsigned char, 8> kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_EQ(signature, kPng);
    EXPECT_GT(fs::file_size(png), 1000u);
}

// The pattern viewer, as designers use it to watch a shooter configuration in flight.
std::vector<std::string> SampleShooters()
{
    // Runs while the parameterised tests are being registered, before any fixture exists, and so
    // reads the source assets and not a copy. A new .json file in the folder becomes a test
    // without a change here. Sorting is needed because a directory is listed in no fixed order.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(GAME_SOURCE_DIR) / "assets" / "shooters")) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The viewer's frame as 32-bit pixels, or empty when the file cannot be read.
std::vector<Uint32> Pixels(const fs::path& png)
{
    std::vector<Uint32> pixels;
    SDL_Surface* const loaded = IMG_Load(png.string().c_str());
    if (loaded == nullptr) return pixels;
    // Converted to one fixed format, so that a pixel is always one 32-bit value and frames compare
    // by number whatever format the PNG was loaded in.
    SDL_Surface* const argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) return pixels;
    for (int y = 0; y < argb->h; ++y) {
        // Rows start pitch bytes apart, which can be more than width times 4. Stepping by pitch
        // and copying w pixels leaves the padding, whose content means nothing, out of the
        // comparison.
        const auto* const row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        pixels.insert(pixels.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    return pixels;
}

class PatternViewerBinary : public GameBinary, public ::testing::WithParamInterface<std::string> {};

// The same seconds and seed with a configuration that fires nothing give the arena, the
// viewer and its targets where they stand; what the sample adds to that frame is its shot.
TEST_P(PatternViewerBinary, DrawsTheSamplesBulletsInFlight)
{
    const fs::path assets = CopyOfAssets();
    {
        // Written into the copy, so the sample list taken from the source folder does not pick it
        // up. A ShootCount of 0 keeps the file a valid configuration while nothing is fired.
        std::ofstream silent(assets / "shooters" / "silent_for_test.json", std::ios::trunc);
        silent << R"({ "type": "ShooterConfig", "name": "Silent", "Bullet": "templates/bullets/round.json",
                       "Spawner": { "type": "DirectSpawner", "ShootCount": 0 } })";
    }
    // Both runs go through this one command, so they differ in just the shooter and the output
    // file. A change to the seconds or the seed then applies to both, which the pixel comparison
    // depends on.
    const auto view = [&](const std::string& shooter, const fs::path& png) {
        return RunGame("--pattern shooters/" + shooter + ".json --headless --seconds 3 --seed 7 --screenshot " +
                       png.string() + " --assets " + assets.string() + " " + DataDirArgument());
    };
    const fs::path shot = dir_ / "shot.png";
    const fs::path still = dir_ / "still.png";
    const RunResult sample = view(GetParam(), shot);
    ASSERT_EQ(sample.exitCode, 0) << sample.output;
    const RunResult silent = view("silent_for_test", still);
    ASSERT_EQ(silent.exitCode, 0) << silent.output;

    const std::vector<Uint32> withShot = Pixels(shot);
    const std::vector<Uint32> without = Pixels(still);
    // Pixels returns an empty list on failure. Two empty lists would have equal sizes, so this
    // check has to come first.
    ASSERT_FALSE(withShot.empty());
    ASSERT_EQ(withShot.size(), without.size());
    std::size_t changed = 0;
    // Any difference counts, even one step in one colour channel.
    for (std::size_t i = 0; i < withShot.size(); ++i) changed += withShot[i] != without[i] ? 1 : 0;
    EXPECT_GT(changed, 40u) << "no bullets of " << GetParam() << " on the frame after 3 s";
}

// The file's stem becomes the test's name suffix. GoogleTest accepts letters, digits and
// underscores there and wants each name once, so sample files have to be named to fit.
INSTANTIATE_TEST_SUITE_P(Samples, PatternViewerBinary, ::testing::ValuesIn(SampleShooters()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// Counts the pixels in which two frames of the same size differ.
std::size_t ChangedPixels(const std::vector<Uint32>& a, const std::vector<Uint32>& b)
{
    std::size_t changed = 0;
    // Stops at the shorter list and does not report a difference in size, so callers check first
    // that the sizes are equal.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) changed += a[i] != b[i] ? 1 : 0;
    return changed;
}

// A movement-module sample and the kind it shows.
struct ModuleSample {
    // The stem of a file in the shooters folder; the folder and ".json" are added where it is
    // used.
    std::string file;
    // Must equal the "type" of the module in the sample, as it selects what is taken out. It also
    // serves as the test's name suffix, so each kind can be listed once.
    std::string kind;
};

class ModuleSampleBinary : public GameBinary, public ::testing::WithParamInterface<ModuleSample> {};

// The sample and the same configuration without its module, at the same seconds and seed:
// what the module does shows on the frame.
TEST_P(ModuleSampleBinary, DiffersVisiblyFromTheSameConfigurationWithoutItsModule)
{
    const fs::path assets = CopyOfAssets();
    nlohmann::json config;
    {
        std::ifstream in(assets / "shooters" / (GetParam().file + ".json"));
        in >> config;
    }
    // Has to precede the access below: operator[] on a missing key would insert a null and hide
    // that the sample has no modules.
    ASSERT_TRUE(config.contains("bulletMovement")) << GetParam().file;
    // A reference into config, so that erasing here changes the document written out below.
    nlohmann::json& modules = config["bulletMovement"];
    const std::size_t before = modules.size();
    // Takes out every module of the kind, not just the first. An entry without a "type" yields an
    // empty string and stays.
    modules.erase(std::remove_if(modules.begin(), modules.end(),
                                 [&](const nlohmann::json& m) { return m.value("type", "") == GetParam().kind; }),
                  modules.end());
    // Without this, a sample lacking its module would be compared with an equal configuration, and
    // the failure would wrongly read as a module with no visible effect.
    ASSERT_LT(modules.size(), before) << GetParam().file << " lists no " << GetParam().kind;
    {
        // Goes beside the sample under a new name, so the sample itself stays as it is for the
        // first run.
        std::ofstream out(assets / "shooters" / "without_module_for_test.json", std::ios::trunc);
        out << config.dump();
    }
    const auto view = [&](const std::string& shooter, const fs::path& png) {
        return RunGame("--pattern shooters/" + shooter + ".json --headless --seconds 3 --seed 7 --screenshot " +
                       png.string() + " --assets " + assets.string() + " " + DataDirArgument());
    };
    const fs::path with = dir_ / "with.png";
    const fs::path without = dir_ / "without.png";
    const RunResult sample = view(GetParam().file, with);
    ASSERT_EQ(sample.exitCode, 0) << sample.output;
    const RunResult plain = view("without_module_for_test", without);
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    const std::vector<Uint32> a = Pixels(with);
    const std::vector<Uint32> b = Pixels(without);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    // The frames share seconds, seed and assets, so the removed module is the one intended
    // difference between them.
    EXPECT_GT(ChangedPixels(a, b), 40u) << GetParam().kind << " changes nothing visible";
}

// Every kind but Template, which by design changes nothing on its bullets.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ModuleSampleBinary,
    ::testing::Values(ModuleSample {"module_forward", "Forward"}, ModuleSample {"module_forward_cspeed", "ForwardCSpeed"},
                      ModuleSample {"module_gravity", "Gravity"}, ModuleSample {"module_rotate", "Rotate"},
                      ModuleSample {"module_rotate_y", "RotateY"}, ModuleSample {"module_rot_on_hit", "RotOnHit"},
                      ModuleSample {"module_scale", "Scale"}, ModuleSample {"module_follow_player", "FollowPlayer"},
                      ModuleSample {"module_trace_once", "TraceOnce"},
                      ModuleSample {"module_interval_trace", "IntervalTrace"},
                      ModuleSample {"module_trace_position", "TracePosition"},
                      ModuleSample {"module_trace_player_pos", "TracePlayerPos"},
                      ModuleSample {"module_bounce", "Bounce"},
                      ModuleSample {"module_bounce_by_distance", "BounceByDistance"}),
    [](const ::testing::TestParamInfo<ModuleSample>& info) { return info.param.kind; });

// The laser sample's frame carries its beams: long lines where the arena is otherwise empty.
TEST_F(GameBinary, LaserSampleScreenshotShowsTheBeam)
{
    const fs::path assets = CopyOfAssets();
    {
        // The edit below picks the second self-destroy condition by its position. If the sample's
        // list is reordered, the index has to follow: operator[] adds what is missing instead of
        // failing, and the beam would then stay in both frames.
        std::ifstream in(assets / "shooters" / "laser_beam.json");
        nlohmann::json config;
        in >> config;
        // The same shots without their beam: a beam of no length draws no line.
        config["SelfDestroyConditions"][1]["SelfDestroyDistance"] = 0;
        std::ofstream out(assets / "shooters" / "no_beam_for_test.json", std::ios::trunc);
        out << config.dump();
    }
    const auto view = [&](const std::string& shooter, const fs::path& png) {
        return RunGame("--pattern shooters/" + shooter + ".json --headless --seconds 3 --seed 7 --screenshot " +
                       png.string() + " --assets " + assets.string() + " " + DataDirArgument());
    };
    const fs::path beam = dir_ / "beam.png";
    const fs::path none = dir_ / "none.png";
    // The unchanged sample comes first, then the variant with a beam distance of 0. Both must exit
    // with 0 before their frames are read.
    const RunResult withBeam = view("laser_beam", beam);
    ASSERT_EQ(withBeam.exitCode, 0) << withBeam.output;
    const RunResult withoutBeam = view("no_beam_for_test", none);
    ASSERT_EQ(withoutBeam.exitCode, 0) << withoutBeam.output;
    const std::vector<Uint32> a = Pixels(beam);
    const std::vector<Uint32> b = Pixels(none);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    // Three beams several units long and a few pixels wide cover far more than a bullet does.
    EXPECT_GT(ChangedPixels(a, b), 1500u);
}

TEST_F(GameBinary, AShooterNamingAnUnknownModuleKindIsRefusedWithFileFieldAndReason)
{
    const fs::path assets = CopyOfAssets();
    {
        // Bullet and Spawner use the same values as the silent configuration above, which the
        // viewer accepts, so the unknown module type is what gets refused.
        std::ofstream bad(assets / "shooters" / "unknown_module_for_test.json", std::ios::trunc);
        bad << R"({ "type": "ShooterConfig", "Bullet": "templates/bullets/round.json",
                    "Spawner": { "type": "DirectSpawner" }, "bulletMovement": [ { "type": "Boomerang" } ] })";
    }
    const RunResult run = RunGame("--pattern shooters/unknown_module_for_test.json --headless --seconds 1 --assets " +
                                  assets.string() + " " + DataDirArgument());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    // The expected text joins file, field and reason; the 0 in the path is the module's place in
    // the bulletMovement list.
    EXPECT_NE(run.output.find("shooters/unknown_module_for_test.json: /bulletMovement/0/type: unknown type \"Boomerang\""),
              std::string::npos)
        << run.output;
}

TEST_F(GameBinary, PatternViewerRefusesAMissingConfigurationWithItsPath)
{
    // Without --assets the run uses the game's own default folder, and no copy is needed because
    // nothing is altered.
    const RunResult run = RunGame("--pattern shooters/no_such_pattern.json --headless --seconds 1 " + DataDirArgument());
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("assets/shooters/no_such_pattern.json: file not found"), std::string::npos) << run.output;
}

} // namespace
