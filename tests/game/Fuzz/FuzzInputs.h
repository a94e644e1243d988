#pragma once

// What the fuzz targets (fuzz/) feed the game, and what the regression test replays: each
// function reads one input the way the game reads that kind of file. Whatever the bytes,
// none may crash, hang, or leak; bad input only ever gives error lines.
//
// A new asset kind gets one line in DesignerJson (FuzzInputs.cpp), so that the fuzzer and the
// regression cases reach it too.

#include <filesystem>
#include <string_view>

namespace game::fuzz {

// As a designer file of every asset kind, as a template and as a scene; references resolve
// against the shipped assets.
void DesignerJson(std::string_view bytes);
// As a CSV table, every cell read as text, int and float.
void CsvTable(std::string_view bytes);
// As the save file and as the preferences file, read and written again.
void SaveFiles(std::string_view bytes);

// Error lines are not printed while fuzzing (they are still made and counted).
void QuietLog();

// The shipped assets folder.
std::filesystem::path ShippedAssets();

} // namespace game::fuzz
