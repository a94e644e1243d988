/*
 * Feeds one run of raw bytes to the game's loaders, CSV reader and save storage, and ignores what
 * they return. Designer input is parsed as text through databases on the shipped assets, then
 * written into a scratch folder for the template and scene loaders. Save input goes to that
 * folder's data part while the game's data directory points there. The scratch folder is shared by
 * the whole process, so the calls that use it overwrite or empty what an earlier one left.
 */
#include "tests/game/Fuzz/FuzzInputs.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TemplateLoader.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Paths.h"
#include "engine/storage/PrefStore.h"
#include "engine/storage/SaveFile.h"
#include "game/EnemySpawn/LevelWaves.h"
#include "game/EnemySpawn/Wave.h"
#include "game/EnemySpawn/WaveClip.h"
#include "game/Shooters/BulletMovements/BulletMovementObj.h"
#include "game/Shooters/BulletSpawners/BulletSpawner.h"
#include "game/Shooters/ShooterConfigBase.h"
#include "game/Utils/ReadFile.h"
#include "game/Weapon/WeaponConfig.h"

namespace game::fuzz {
namespace {

namespace fs = std::filesystem;

// A scratch folder for the whole run: an assets folder whose subfolders are the shipped
// ones (links) besides "fuzz/" and "scenes/", which hold the input, and a data folder.
class Scratch {
public:
    Scratch()
    {
        std::string pattern = (fs::temp_directory_path() / "game-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern then holds
        // the real name.
        if (::mkdtemp(pattern.data()) == nullptr) return;
        root_ = pattern;
        std::error_code ec;
        fs::create_directories(Assets() / "fuzz", ec);
        fs::create_directories(Assets() / "scenes", ec);
        fs::create_directories(Data(), ec);
        for (const auto& entry : fs::directory_iterator(ShippedAssets(), ec)) {
            const std::string name = entry.path().filename().string();
            // "scenes" stays a real folder: through a link, Fuzz.json would be written into the
            // shipped assets.
            if (name != "scenes" && entry.is_directory()) fs::create_directory_symlink(entry.path(), Assets() / name, ec);
        }
    }
    ~Scratch()
    {
        std::error_code ec;
        // remove_all deletes a symlink itself without following it, so the linked shipped folders
        // keep their contents.
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    fs::path Assets() const { return root_ / "assets"; }
    fs::path Data() const { return root_ / "data"; }

private:
    fs::path root_;
};

Scratch& TheScratch()
{
    // Built on first use, so a run that only reads CSV makes no folder; removed at normal process
    // exit.
    static Scratch scratch;
    return scratch;
}

void WriteBytes(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

template <class T>
void LoadAs(const std::string& text)
{
    AssetDatabase db(ShippedAssets());
    db.LoadFromText<T>(text, "assets/fuzz/input.json");
}

} // namespace

fs::path ShippedAssets() { return fs::path(GAME_SOURCE_DIR) / "assets"; }

void QuietLog()
{
    Log::Write(LogLevel::Info, "fuzz: error lines are not printed");
    if (const auto logger = spdlog::get("game")) logger->set_level(spdlog::level::off);
}

void DesignerJson(std::string_view bytes)
{
    const std::string text(bytes);
    LoadAs<ShooterConfigBase>(text);
    LoadAs<WeaponConfig>(text);
    LoadAs<LevelWaves>(text);
    LoadAs<Wave>(text);
    LoadAs<WaveClip>(text);
    LoadAs<BulletSpawner>(text);
    LoadAs<BulletMovementObj>(text);

    Scratch& scratch = TheScratch();
    WriteBytes(scratch.Assets() / "fuzz" / "input.json", bytes);
    WriteBytes(scratch.Assets() / "scenes" / "Fuzz.json", bytes);
    {
        AssetDatabase db(scratch.Assets());
        db.LoadTemplate("fuzz/input.json");
    }
    {
        World world;
        AssetDatabase db(scratch.Assets());
        db.MakeCurrent();
        LoadSceneFromAssets(db, world.ActiveScene(), "Fuzz");
    }
}

void CsvTable(std::string_view bytes)
{
    const DataTable table = ReadFile::ParseCSV(bytes, "fuzz.csv");
    // The caps bound the time spent on a huge table. Both loops run from -1 up to and including
    // the count, so a 2 by 3 table is asked for 4 x 5 cells, among them the indexes just outside
    // each edge.
    const int rows = std::min(table.RowCount(), 64);
    const int columns = std::min(table.ColumnCount(), 16);
    for (int row = -1; row <= rows; ++row) {
        for (int column = -1; column <= columns; ++column) {
            (void)table.Cell(row, column);
            (void)table.CellInt(row, column);
            (void)table.CellFloat(row, column);
        }
    }
    (void)ReadFile::ParseInt(bytes);
    (void)ReadFile::ParseFloat(bytes);
}

void SaveFiles(std::string_view bytes)
{
    Scratch& scratch = TheScratch();
    const fs::path previous = Paths::DataDir();
    Paths::SetDataDir(scratch.Data());
    for (const std::string_view name : {SaveFile::kDefaultFileName, PrefStore::kFileName}) {
        WriteBytes(SaveFile::PathOf(name), bytes);
        (void)SaveFile::Load<int>("Gold", 0, name);
        (void)SaveFile::Load<float>("Exp", 0.0f, name);
        (void)SaveFile::Load<std::string>("Name", "", name);
        (void)SaveFile::KeyExists("KeyCount", name);
        // Saves into a file that started as arbitrary bytes; the load after it reads the result
        // back.
        SaveFile::Save<int>("Gold", 1, name);
        (void)SaveFile::Load<int>("Gold", 0, name);
    }
    (void)PrefStore::GetInt("PrivicyPermitted");
    std::error_code ec;
    // Empties the folder so that the next input does not meet files written for this one.
    for (const auto& entry : fs::directory_iterator(scratch.Data(), ec)) fs::remove_all(entry.path(), ec);
    Paths::SetDataDir(previous);
}

} // namespace game::fuzz
