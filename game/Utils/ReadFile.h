#pragma once
// The balance tables (CSV) shipped in the streaming data folder, read cell by cell.
// Every lookup reads and splits the whole file again, so an edited file shows at
// the next lookup. A missing file, row or column is reported with an error line
// naming file, row and column, and reads as an empty cell (0 for the number reads).

#include "game/Common.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// A whole table: the header line's names, then the data rows in file order.
// A row keeps the cells its line had, up to the header's count.
struct DataTable {
    std::string fileName;
    bool loaded = false; // false when the file could not be read
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;

    int ColumnCount() const { return static_cast<int>(columns.size()); }
    int RowCount() const { return static_cast<int>(rows.size()); }
    bool HasCell(int row, int col) const;
    // The cell's text; "" with an error line when the row or column is missing.
    std::string Cell(int row, int col) const;
    // The cell as a number (locale-independent); 0 with an error line when it is
    // missing, empty or not a number.
    int CellInt(int row, int col) const;
    float CellFloat(int row, int col) const;
};

// The finished local request of ReadFile::Copy.
struct CopyRequest {
    std::string url;
    std::string outPath;
    float progress = 0.0f;
    std::string error; // empty when the file was copied
    bool Succeeded() const { return error.empty(); }
};

class ReadFile {
public:
    static std::string ReadCSVData(const std::string& fileName, int row, int col);
    static int ReadCSVInt(const std::string& fileName, int row, int col);
    static float ReadCSVFloat(const std::string& fileName, int row, int col);
    static DataTable OpenCSV(const std::string& fileName);
    // Makes the writable copy when it is missing; an existing copy is never replaced.
    static void CreatePersistentData(const std::string& fileName);
    // Copies inPath to outPath. The file appears under outPath only once it is
    // complete (written to a temporary name, then renamed); a failure is logged.
    static void Copy(std::string inPath, std::string outPath, const std::function<void(float)>& progress = {},
        const std::function<void(const CopyRequest&)>& callback = {});

    // The table in a file's text (BOM skipped; LF, CR LF or CR line ends).
    static DataTable ParseCSV(std::string_view text, std::string fileName);
    // Whole-text numbers in the invariant format ("1.5", never "1,5"); surrounding
    // white space is allowed. nullopt when the text is empty or not such a number.
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);

    static bool IsAndroid();
    static std::string PackagedPath(const std::string& fileName);
    static std::string PersistentPath(const std::string& fileName);
    static std::string ReadPath(const std::string& fileName);
};

} // namespace game
