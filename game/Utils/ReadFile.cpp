/*
 * Turns comma-separated table files into DataTable objects and serves their cells as text, int or
 * float. A lookup goes through OpenCSV, which first has CreatePersistentData place a writable
 * copy, then reads the file that ReadPath picks and hands its text to ParseCSV. Missing files,
 * missing cells and malformed numbers end as an error line plus a default value, so a caller that
 * must tell a real 0 from a failed read has to check HasCell or parse the text itself. The only
 * state kept between calls is the set of failed copies.
 */
#include "game/Utils/ReadFile.h"

#include "engine/log/Log.h"
#include "engine/platform/Paths.h"
#include "engine/storage/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>
#include <unordered_set>

namespace game {
namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::filesystem::path StreamingDataDir() { return Paths::AssetsDir() / "StreamingAssets"; }

// Line ends as a text reader sees them: LF, CR LF or a lone CR. A final line end
// does not start another (empty) line.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    // The views point into the caller's text, which must outlive them. Empty lines in the middle
    // are kept: "a\r\n\r\nb\n" gives "a", "" and "b".
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // Steps over the LF of a CR LF pair; otherwise each such pair would yield an extra empty
        // line.
        if (text[end] == '\r' && start < text.size() && text[start] == '\n') { ++start; }
    }
    return lines;
}

// No quoting and no trimming: a cell is exactly the text between two commas.
std::vector<std::string> SplitCells(std::string_view line)
{
    // The result has at least one cell: an empty line gives one empty cell, and "a,,b," gives "a",
    // "", "b" and "".
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            cells.emplace_back(line.substr(start));
            return cells;
        }
        cells.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    // The parameter is unsigned char because tolower is undefined for negative values, which bytes
    // above 127 would be where char is signed.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

std::string_view Trimmed(std::string_view text)
{
    const auto isSpace
        = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!text.empty() && isSpace(text.front())) { text.remove_prefix(1); }
    while (!text.empty() && isSpace(text.back())) { text.remove_suffix(1); }
    return text;
}

// The number text as from_chars wants it: trimmed, a leading '+' dropped.
std::string_view NumberText(std::string_view text)
{
    text = Trimmed(text);
    // The plus stays when another sign follows, so from_chars rejects the text; dropping it would
    // make "+-5" read as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') { text.remove_prefix(1); }
    return text;
}

// Expects a cell for which HasCell is false. The tests run from the file down to the single row,
// so the first that fits names the widest cause, and the last branch can index the row because its
// range has been checked by then.
void ReportMissingCell(const DataTable& table, int row, int col)
{
    std::string reason;
    if (!table.loaded) {
        reason = "the file could not be read";
    } else if (row < 0 || row >= table.RowCount()) {
        reason = fmt::format("no such row (the table has {} data rows)", table.RowCount());
    } else if (col < 0 || col >= table.ColumnCount()) {
        reason = fmt::format("no such column (the header has {} columns)", table.ColumnCount());
    } else {
        reason = fmt::format("the row has only {} cells", table.rows[static_cast<std::size_t>(row)].size());
    }
    Log::Error("{}: row {}, column {}: {}; read as an empty cell", table.fileName, row, col, reason);
}

// Shared body of CellInt and CellFloat. A missing cell and a cell with unusable text get different
// error lines, but both read as 0; kind completes the sentence in the log, as in "x is not an
// integer".
template <class Number, class Parse>
Number CellNumber(const DataTable& table, int row, int col, std::string_view kind, Parse parse)
{
    if (!table.HasCell(row, col)) {
        ReportMissingCell(table, row, col);
        return Number {0};
    }
    const std::string& text = table.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    if (const std::optional<Number> value = parse(text)) { return *value; }
    Log::Error("{}: row {}, column {}: \"{}\" is not {}; read as 0", table.fileName, row, col, text, kind);
    return Number {0};
}

} // namespace

bool DataTable::HasCell(int row, int col) const
{
    // The order matters: the row range is checked before the row is indexed, and col is known not
    // to be negative before the cast, which would turn -1 into a huge index. The last test is
    // needed because a row may be shorter than the header.
    return row >= 0 && row < RowCount() && col >= 0 && col < ColumnCount()
        && static_cast<std::size_t>(col) < rows[static_cast<std::size_t>(row)].size();
}

std::string DataTable::Cell(int row, int col) const
{
    if (!HasCell(row, col)) {
        ReportMissingCell(*this, row, col);
        return {};
    }
    return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

int DataTable::CellInt(int row, int col) const
{
    return CellNumber<int>(*this, row, col, "an integer", &ReadFile::ParseInt);
}

float DataTable::CellFloat(int row, int col) const
{
    return CellNumber<float>(*this, row, col, "a number", &ReadFile::ParseFloat);
}

bool ReadFile::IsAndroid()
{
#ifdef __ANDROID__
    return true;
#else
    return false;
#endif
}

std::string ReadFile::PackagedPath(const std::string& fileName)
{
    // On Android the packaged files sit inside the application archive, so this is an address into
    // it and not a path a file stream can open. That is why ReadPath picks the persistent copy
    // there.
    if (IsAndroid()) { return "jar:file://" + Paths::AssetsDir().string() + "!/assets/" + fileName; }
    return StreamingDataDir().string() + "/" + fileName;
}

std::string ReadFile::PersistentPath(const std::string& fileName) { return Paths::DataDir().string() + "/" + fileName; }

std::string ReadFile::ReadPath(const std::string& fileName)
{
    return IsAndroid() ? PersistentPath(fileName) : StreamingDataDir().string() + "/" + fileName;
}

std::string ReadFile::ReadCSVData(const std::string& fileName, int row, int col)
{
    return OpenCSV(fileName).Cell(row, col);
}

// Parses the whole table for one cell; a caller after many cells can hold the result of one
// OpenCSV call instead.
int ReadFile::ReadCSVInt(const std::string& fileName, int row, int col) { return OpenCSV(fileName).CellInt(row, col); }

float ReadFile::ReadCSVFloat(const std::string& fileName, int row, int col)
{
    return OpenCSV(fileName).CellFloat(row, col);
}

DataTable ReadFile::OpenCSV(const std::string& fileName)
{
    // Has to come before the read: on Android ReadPath names the copy made here.
    CreatePersistentData(fileName);
    const std::string path = ReadPath(fileName);
    std::string error;
    const std::optional<std::string> text = ReadWholeFile(path, &error);
    if (!text) {
        Log::Error("{}: cannot read the table {}: {}", fileName, path, error);
        // loaded stays false, which lets later cell reads say that the file was unreadable instead
        // of blaming the row. An empty file, by contrast, gives a loaded table without columns.
        DataTable missing;
        missing.fileName = fileName;
        return missing;
    }
    return ParseCSV(*text, fileName);
}

DataTable ReadFile::ParseCSV(std::string_view text, std::string fileName)
{
    DataTable table;
    table.fileName = std::move(fileName);
    table.loaded = true;
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) { text.remove_prefix(kByteOrderMark.size()); }
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.empty()) { return table; }
    table.columns = SplitCells(lines.front());
    for (std::size_t j = 0; j < table.columns.size(); ++j) {
        const std::string name = Lowered(table.columns[j]);
        // Compares with earlier columns only and stops at the first match, so "ID,id,Id" logs
        // columns 1 and 2, both against column 0. The table is still returned, as cells are
        // addressed by index.
        for (std::size_t k = 0; k < j; ++k) {
            if (Lowered(table.columns[k]) == name) {
                Log::Error("{}: column {} is named \"{}\" like column {} (names must differ ignoring case)",
                    table.fileName, j, table.columns[j], k);
                break;
            }
        }
    }
    // Cannot wrap around, since the empty case has returned above.
    table.rows.reserve(lines.size() - 1);
    // Data row 0 is the file's second line. Blank lines become rows too, which keeps row numbers
    // in step with the file.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> cells = SplitCells(lines[i]);
        // Surplus cells are cut, so under the header "a,b" the line "1,2,3" keeps "1" and "2".
        // Short rows are not padded; HasCell reports their missing cells as absent.
        if (cells.size() > table.columns.size()) { cells.resize(table.columns.size()); }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

std::optional<int> ReadFile::ParseInt(std::string_view text)
{
    const std::string_view digits = NumberText(text);
    int value = 0;
    const char* const end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // Requiring stop to reach the end rejects partly numeric text: "12abc" and "1.5" fail instead
    // of reading as 12 and 1. A value outside the range of int sets error.
    if (digits.empty() || error != std::errc {} || stop != end) { return std::nullopt; }
    return value;
}

std::optional<float> ReadFile::ParseFloat(std::string_view text)
{
    const std::string_view digits = NumberText(text);
    float value = 0.0f;
    const char* const end = digits.data() + digits.size();
    // The general format takes both "1.5" and "1e3", but also the words "inf" and "nan", hence the
    // finite test below.
    const auto [stop, error] = std::from_chars(digits.data(), end, value, std::chars_format::general);
    // A table value that is infinite or NaN would poison every sum it enters.
    if (digits.empty() || error != std::errc {} || stop != end || !std::isfinite(value)) { return std::nullopt; }
    return value;
}

void ReadFile::CreatePersistentData(const std::string& fileName)
{
    // A copy that failed (a read-only data folder, a missing table) is not tried again at
    // every lookup of the run: it said why once, and the lookups read the packaged table.
    static std::unordered_set<std::string> failed;
    const std::string source = PackagedPath(fileName);
    const std::string target = PersistentPath(fileName);
    std::error_code ec;
    // An error from exists counts as a missing file, so the copy is attempted. The key joins both
    // paths, so a changed data or assets folder gets a fresh attempt.
    if (std::filesystem::exists(target, ec) || failed.contains(target + "\n" + source)) { return; }
    // Capturing by reference works because Copy runs its callback before it returns.
    Copy(source, target, {}, [&](const CopyRequest& request) {
        if (!request.Succeeded()) { failed.insert(target + "\n" + source); }
    });
}

void ReadFile::Copy(std::string inPath, std::string outPath, const std::function<void(float)>& progress,
    const std::function<void(const CopyRequest&)>& callback)
{
    for (std::size_t at = outPath.find(kFileScheme); at != std::string::npos; at = outPath.find(kFileScheme, at)) {
        outPath.erase(at, kFileScheme.size());
    }
    if (!IsAndroid()) { inPath.insert(0, kFileScheme); }
    CopyRequest request;
    request.url = inPath;
    request.outPath = outPath;

    // The local request only serves files; the body goes to a temporary name and
    // replaces nothing until it is complete.
    std::ifstream in;
    std::uintmax_t total = 0;
    if (std::string_view(inPath).substr(0, kFileScheme.size()) != kFileScheme) {
        request.error = "unsupported address";
    } else {
        const std::filesystem::path source = inPath.substr(kFileScheme.size());
        std::error_code ec;
        // On failure the size is meaningless, but ec then sets the error and the copy loop that
        // uses it is skipped.
        total = std::filesystem::file_size(source, ec);
        in.open(source, std::ios::binary);
        if (ec || !in) { request.error = "cannot open the source file"; }
    }
    if (request.Succeeded()) {
        engine::AtomicFileWriter writer {std::filesystem::path(outPath)};
        std::uintmax_t copied = 0;
        std::vector<char> buffer(64 * 1024, '\0');
        // The last read usually comes up short and puts the stream in a failed state, yet its
        // bytes still count through gcount. A file of 100000 bytes takes reads of 65536 and 34464,
        // then the loop ends.
        while (writer.IsOpen() && in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const std::streamsize got = in.gcount();
            if (got <= 0 || !writer.Write(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) { break; }
            copied += static_cast<std::uintmax_t>(got);
            request.progress = total > 0 ? static_cast<float>(copied) / static_cast<float>(total) : 1.0f;
            // Completion is left out here, so the final 1.0 is reported once, after the commit has
            // succeeded.
            if (progress && copied < total) { progress(request.progress); }
        }
        // Checked before Commit, so a body cut short by a read error does not replace the target.
        if (in.bad()) {
            request.error = "cannot read the source file";
        } else if (!writer.Commit()) {
            request.error = writer.Error();
        }
    }
    request.progress = request.Succeeded() ? 1.0f : request.progress;
    if (progress) { progress(request.progress); }
    if (!request.Succeeded()) { Log::Error("cannot copy {} to {}: {}", request.url, request.outPath, request.error); }
    // Runs on success and on failure, after the last progress report.
    if (callback) { callback(request); }
}

} // namespace game
