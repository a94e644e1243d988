// The game binary as players, designers and CI start it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

RunResult RunGame(const std::string& arguments)
{
    const std::string command = std::string(GAME_BINARY) + " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class GameBinary : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::temp_directory_path() / ("game-binary-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A copy of the project's assets that a test may break.
    fs::path CopyOfAssets()
    {
        const fs::path copy = dir_ / "assets";
        fs::copy(fs::path(GAME_SOURCE_DIR) / "assets", copy, fs::copy_options::recursive);
        return copy;
    }
    std::string DataDirArgument() const { return "--data-dir " + (dir_ / "data").string(); }

    fs::path dir_;
};

TEST_F(GameBinary, HeadlessRunEndsOnTimeWithExitZero)
{
    const RunResult run = RunGame("--headless --seconds 2 " + DataDirArgument());
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(GameBinary, BrokenAssetNamesFileAndFieldAndExitsTwo)
{
    const fs::path assets = CopyOfAssets();
    {
        std::ofstream scene(assets / "scenes" / "Level1.json", std::ios::trunc);
        scene << R"([ { "name": "Main Camera", "components": [ { "type": "Camera", "OrthographicSize": "big" } ] } ])";
    }
    const RunResult run = RunGame("--headless --seconds 1 --assets " + assets.string() + " " + DataDirArgument());
    EXPECT_EQ(run.exitCode, 2) << run.output;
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

TEST_F(GameBinary, ScreenshotWritesANonEmptyPng)
{
    const fs::path png = dir_ / "out.png";
    const RunResult run = RunGame("--headless --seconds 1 --screenshot " + png.string() + " " + DataDirArgument());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(fs::exists(png));
    std::ifstream file(png, std::ios::binary);
    std::array<unsigned char, 8> signature{};
    file.read(reinterpret_cast<char*>(signature.data()), signature.size());
    const std::array<unsigned char, 8> kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_EQ(signature, kPng);
    EXPECT_GT(fs::file_size(png), 1000u);
}

} // namespace
