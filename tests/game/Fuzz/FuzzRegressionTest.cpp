// Inputs that once crashed, hung or stalled the game's readers, and those the fuzz targets
// found since (kept in regressions/<target>/ as libFuzzer wrote them): each is read again
// the way its target reads it, and must end quietly.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tests/game/Fuzz/FuzzInputs.h"

namespace game::fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Cases(const std::string& target)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(GAME_SOURCE_DIR) / "tests/game/Fuzz/regressions" / target))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string Bytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FuzzRegressions, EveryKeptInputIsReadWithoutACrash)
{
    const std::pair<const char*, std::function<void(std::string_view)>> targets[] = {
        {"designer_json", DesignerJson},
        {"csv", CsvTable},
        {"save_files", SaveFiles},
    };
    for (const auto& [target, read] : targets) {
        const std::vector<fs::path> files = Cases(target);
        EXPECT_FALSE(files.empty()) << target;
        for (const fs::path& file : files) {
            SCOPED_TRACE(file.filename().string());
            const engine::LogCapture log; // the problems are error lines
            read(Bytes(file));
        }
    }
}

} // namespace
} // namespace game::fuzz
