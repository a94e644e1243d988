/*
 * Checks the CSV helpers from raw text up to files on disk. The first tests pass literal strings
 * to the parser and look at the resulting table's shape, cell text, number conversion and logged
 * errors. Two more repeat the number parsing under comma-decimal locales, which are process-wide
 * state and have to be put back afterwards. The lookup and copy tests work on real files: a
 * TempDataDir supplies a streaming and a data folder, and it has to be alive before a path is
 * asked for or a lookup made. Failures are observed through a LogCapture opened before the call
 * under test.
 */
#include "game/Utils/ReadFile.h"

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "tests/engine/storage/TempDataDir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>

namespace game {
namespace {

using engine::testing::TempDataDir;

// One input per layout rule, with a single cell probed. Rows count from the first line after the
// header, so in "a,b,c\n1,2,3\n" row 0, column 1 is "2". Quotes have no special meaning: "x,y" in
// quotes becomes two cells, each keeping its own quote character.
TEST(ReadFileTable, LayoutRules)
{
    struct Case {
        const char* what;
        std::string text;
        int row;
        int col;
        std::string expected;
    };
    // The byte-order mark is a separate literal from "a,b" on purpose: a \x escape takes in all
    // the hex digits that follow, so joined together the "a" would be read as part of the last
    // escape.
    const Case cases[] = {
        {"header is not row 0", "a,b,c\n1,2,3\n", 0, 1, "2"},
        {"empty middle cell", "a,b,c\n1,,3", 0, 1, ""},
        {"leading space kept", "a,b\n1, x", 0, 1, " x"},
        {"quotes kept, comma inside still splits", "a,b,c\n\"x,y\",z", 0, 0, "\"x"},
        {"quotes kept, second half", "a,b,c\n\"x,y\",z", 0, 1, "y\""},
        {"byte-order mark skipped", "\xEF\xBB\xBF" "a,b\n1,2", 0, 0, "1"},
        {"CR LF line ends", "a,b\r\n1,2\r\n3,4\r\n", 1, 1, "4"},
        {"lone CR line ends", "a,b\r1,2\r3,4", 1, 0, "3"},
        {"mixed line ends", "a,b\n1,2\r\n3,4\r5,6", 2, 1, "6"},
        {"empty line is a row", "a,b\n\n7,8", 1, 0, "7"},
        {"extra cells dropped, last kept", "a,b\n1,2,3,4", 0, 1, "2"},
        {"trailing space before CR kept", "a,b\r\n1,2 \r\n", 0, 1, "2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened anew for each case, so an error logged by one input is not counted against the
        // next. An empty cell that exists must read as "" without an error, unlike a missing one.
        const engine::LogCapture capture;
        const DataTable table = ReadFile::ParseCSV(c.text, "T.csv");
        EXPECT_EQ(table.Cell(c.row, c.col), c.expected);
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    }
}

TEST(ReadFileTable, ShapeOfTheTable)
{
    const DataTable bom = ReadFile::ParseCSV("\xEF\xBB\xBFid,name,hp\r\n1,a,10\r\n2,b,20\r\n", "T.csv");
    EXPECT_EQ(bom.columns, (std::vector<std::string>{"id", "name", "hp"}));
    EXPECT_EQ(bom.RowCount(), 2) << "a final line end adds no row";

    // The header fixes the width: with two columns, the row 1,2,3,4 is cut to two cells, so column
    // 2 does not exist for it.
    const DataTable extra = ReadFile::ParseCSV("a,b\n1,2,3,4\n", "T.csv");
    EXPECT_EQ(extra.rows[0].size(), 2u);
    EXPECT_FALSE(extra.HasCell(0, 2));

    // The second line end closes an empty line, which counts as a row of one empty cell although
    // the header has two columns. Rows can therefore be shorter than the header.
    const DataTable blank = ReadFile::ParseCSV("a,b\n\n", "T.csv");
    ASSERT_EQ(blank.RowCount(), 1);
    EXPECT_EQ(blank.rows[0], (std::vector<std::string>{""}));

    // A lone byte-order mark counts as empty input: not even a header with one empty column comes
    // out of it.
    for (const std::string_view empty : {std::string_view(""), std::string_view("\xEF\xBB\xBF")}) {
        const DataTable none = ReadFile::ParseCSV(empty, "T.csv");
        EXPECT_EQ(none.ColumnCount(), 0);
        EXPECT_EQ(none.RowCount(), 0);
    }
}

// Three different reasons are told apart: a row outside the table (negative ones included), a
// column beyond the header, and a column the header has but this row lacks. Row 0 here is "1,2"
// under three columns, so column 2 is the last kind.
TEST(ReadFileTable, MissingCellsAreEmptyWithAnErrorNamingFileRowAndColumn)
{
    const DataTable table = ReadFile::ParseCSV("a,b,c\n1,2\n4,5,6\n", "Short.csv");
    struct Case {
        int row;
        int col;
        const char* expectedText;
    };
    const Case cases[] = {
        {0, 2, "Short.csv: row 0, column 2: the row has only 2 cells"},
        {2, 0, "Short.csv: row 2, column 0: no such row"},
        {-1, 0, "Short.csv: row -1, column 0: no such row"},
        {1, 3, "Short.csv: row 1, column 3: no such column"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedText);
        const engine::LogCapture capture;
        EXPECT_EQ(table.Cell(c.row, c.col), "");
        // Checked before the numeric reads below, so the message must come from Cell itself.
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.expectedText));
        EXPECT_EQ(table.CellInt(c.row, c.col), 0);
        EXPECT_EQ(table.CellFloat(c.row, c.col), 0.0f);
    }
    EXPECT_EQ(table.CellInt(1, 2), 6);
}

TEST(ReadFileNumbers, InvariantParsing)
{
    struct IntCase {
        std::string_view text;
        std::optional<int> expected;
    };
    // Surrounding blanks and a stray CR are ignored and one sign is allowed, but the rest of the
    // text must be digits to the end. 2147483648 is one more than a 32-bit int holds and gives no
    // value instead of wrapping. Empty text gives no value either, which keeps it distinct from
    // "0".
    const IntCase ints[] = {
        {"12", 12}, {"-4", -4}, {"+3", 3}, {" 7 ", 7}, {"8\r", 8}, {"0", 0},
        {"", std::nullopt}, {"  ", std::nullopt}, {"1.5", std::nullopt}, {"abc", std::nullopt},
        {"12abc", std::nullopt}, {"+-1", std::nullopt}, {"2147483648", std::nullopt}, {"1 2", std::nullopt},
    };
    for (const IntCase& c : ints) {
        EXPECT_EQ(ReadFile::ParseInt(c.text), c.expected) << '"' << c.text << '"';
    }
    struct FloatCase {
        std::string_view text;
        std::optional<float> expected;
    };
    // Exact comparison works because both sides are the float nearest to the same decimal. 1e999
    // is out of range and is refused, not turned into infinity; the words "inf" and "nan" are
    // refused as well.
    const FloatCase floats[] = {
        {"1.5", 1.5f}, {"-0.25", -0.25f}, {"+2", 2.0f}, {".5", 0.5f}, {"1e2", 100.0f}, {" 1.1 ", 1.1f},
        {"1,5", std::nullopt}, {"", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt},
        {"1e999", std::nullopt}, {"1.5x", std::nullopt},
    };
    for (const FloatCase& c : floats) {
        EXPECT_EQ(ReadFile::ParseFloat(c.text), c.expected) << '"' << c.text << '"';
    }

    // The row ",x" has an empty cell and then a non-numeric one. Both exist, so the errors concern
    // the conversion, and the reads fall back to 0.
    const DataTable table = ReadFile::ParseCSV("a,b\n,x\n", "N.csv");
    const engine::LogCapture capture;
    EXPECT_EQ(table.CellInt(0, 0), 0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "N.csv: row 0, column 0: \"\" is not an integer"));
    EXPECT_EQ(table.CellFloat(0, 1), 0.0f);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "N.csv: row 0, column 1: \"x\" is not a number"));
}

// A locale that writes decimals with a comma must not change what the tables mean.
TEST(ReadFileNumbers, IndependentOfTheProgramLocale)
{
    struct CommaDecimal : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale object owns the facet, so the new needs no delete. A locale with a custom facet
    // has no name, and its effect on the C locale is up to the implementation; the C locale
    // therefore gets its own test.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    EXPECT_EQ(ReadFile::ParseFloat("1.5"), 1.5f);
    EXPECT_EQ(ReadFile::ParseFloat("1,5"), std::nullopt);
    EXPECT_EQ(ReadFile::ParseCSV("a\n2.75\n", "L.csv").CellFloat(0, 0), 2.75f);
    std::locale::global(previous);
}

TEST(ReadFileNumbers, IndependentOfTheCLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* comma = nullptr;
    // setlocale returns null and changes nothing for a name that is not installed, so the skip
    // below leaves the locale as it was.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "nl_NL.UTF-8"}) {
        if (std::setlocale(LC_ALL, name)) {
            comma = name;
            break;
        }
    }
    if (!comma) {
        GTEST_SKIP() << "no comma-decimal C locale installed on this machine";
    }
    // Both values are taken while the comma locale is active; it is put back before the checks
    // report anything.
    const float viaTable = ReadFile::ParseCSV("a\n2.75\n", "L.csv").CellFloat(0, 0);
    const std::optional<float> viaHelper = ReadFile::ParseFloat("1.5");
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(viaTable, 2.75f) << comma;
    EXPECT_EQ(viaHelper, 1.5f) << comma;
}

TEST(ReadFileLookup, ReadsTheStreamingFolderAndCopiesOnceToTheDataFolder)
{
    const TempDataDir dir;
    const std::filesystem::path packaged = dir.Streaming() / "EnemyLevel.csv";
    const std::filesystem::path copy = dir.Data() / "EnemyLevel.csv";
    TempDataDir::Write(packaged, "Wave,Multiplier\n1,1.1\n2,1.3\n");
    EXPECT_EQ(ReadFile::PackagedPath("EnemyLevel.csv"), packaged.string());
    EXPECT_EQ(ReadFile::PersistentPath("EnemyLevel.csv"), copy.string());

    EXPECT_EQ(ReadFile::ReadCSVData("EnemyLevel.csv", 1, 1), "1.3");
    EXPECT_EQ(ReadFile::ReadCSVFloat("EnemyLevel.csv", 0, 1), 1.1f);
    ASSERT_TRUE(std::filesystem::exists(copy)) << "the first lookup makes the writable copy";
    EXPECT_EQ(TempDataDir::Read(copy), TempDataDir::Read(packaged));

    // Off that one platform the lookups read the streaming folder: an edit shows at once,
    // while the writable copy is never refreshed.
    TempDataDir::Write(packaged, "Wave,Multiplier\n1,2.5\n");
    EXPECT_EQ(ReadFile::ReadCSVData("EnemyLevel.csv", 0, 1), "2.5");
    EXPECT_EQ(TempDataDir::Read(copy), "Wave,Multiplier\n1,1.1\n2,1.3\n");

    // An existing copy is left alone whatever it contains, and its contents do not reach the
    // lookup.
    TempDataDir::Write(copy, "edited by hand");
    EXPECT_EQ(ReadFile::ReadCSVData("EnemyLevel.csv", 0, 1), "2.5");
    EXPECT_EQ(TempDataDir::Read(copy), "edited by hand");

    // With the copy gone, the next lookup makes it from the packaged file as it is now, hence 2.5
    // and not the first version's rows.
    std::filesystem::remove(copy);
    EXPECT_EQ(ReadFile::ReadCSVInt("EnemyLevel.csv", 0, 0), 1);
    EXPECT_EQ(TempDataDir::Read(copy), "Wave,Multiplier\n1,2.5\n") << "a missing copy is made again";
}

TEST(ReadFileLookup, MissingFileIsAnErrorAndAnEmptyCell)
{
    const TempDataDir dir;
    const engine::LogCapture capture;
    EXPECT_EQ(ReadFile::ReadCSVData("EnemyLoot.csv", 3, 1), "");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "EnemyLoot.csv: row 3, column 1: the file could not be read"));
    EXPECT_EQ(ReadFile::ReadCSVInt("EnemyLoot.csv", 3, 1), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Data() / "EnemyLoot.csv")) << "a failed copy leaves no file";
    EXPECT_FALSE(std::filesystem::exists(dir.Data() / "EnemyLoot.csv.tmp"));
    const DataTable table = ReadFile::OpenCSV("EnemyLoot.csv");
    EXPECT_FALSE(table.loaded);
    EXPECT_EQ(table.RowCount(), 0);
}

// A data folder that cannot be written: the copy fails once, says so once, and every
// lookup still reads the packaged table.
TEST(ReadFileLookup, AFailedCopyIsNotTriedAgainAtEveryLookup)
{
    const TempDataDir dir;
    TempDataDir::Write(dir.Streaming() / "EnemyLevel.csv", "Wave,Multiplier\n1,1.1\n2,1.3\n");
    const std::filesystem::path blocker = dir.Data() / "not-a-folder";
    TempDataDir::Write(blocker, "");
    // Only the data folder is moved. The table written above stays in the streaming folder, which
    // is why the lookups still find 1.3.
    engine::Paths::SetDataDir(blocker / "data"); // under a file: nothing can be made there
    const engine::LogCapture capture;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ReadFile::ReadCSVFloat("EnemyLevel.csv", 1, 1), 1.3f);
    // Lines are counted because Contains could not tell one report from fifty.
    std::size_t copyLines = 0;
    for (const auto& line : capture.Lines()) copyLines += line.text.find("cannot copy") != std::string::npos ? 1 : 0;
    EXPECT_EQ(copyLines, 1u);
}

TEST(ReadFileCopy, AppearsOnlyWhenCompleteUnderTheTargetName)
{
    const TempDataDir dir;
    const std::filesystem::path source = dir.Streaming() / "Big.csv";
    const std::filesystem::path target = dir.Data() / "Big.csv";
    std::string big = "a,b\n";
    // Grows to 307204 bytes (4 for the header, 25600 lines of 12), enough for progress to be
    // reported more than once, as required below.
    while (big.size() < 300 * 1024) {
        big += "12345,67890\n";
    }
    TempDataDir::Write(source, big);
    // Left by a copy that was cut off: replaced, not appended to or read.
    TempDataDir::Write(engine::AtomicFileWriter::TempPathFor(target), "a,b\n99,");

    std::vector<float> progress;
    bool targetSeenEarly = false;
    int calls = 0;
    bool succeeded = false;
    ReadFile::Copy(source.string(), "file://" + target.string(),
        [&](float p) {
            progress.push_back(p);
            // Progress 1 is left out because the finished file may already be in place at that
            // point.
            targetSeenEarly = targetSeenEarly || (p < 1.0f && std::filesystem::exists(target));
        },
        [&](const CopyRequest& request) {
            ++calls;
            succeeded = request.Succeeded();
            EXPECT_EQ(request.url, "file://" + source.string());
            EXPECT_EQ(request.outPath, target.string());
        });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(succeeded);
    EXPECT_FALSE(targetSeenEarly) << "the target name is used only once the copy is complete";
    // Must stop the test on failure, since back() on an empty vector is undefined.
    ASSERT_GE(progress.size(), 2u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(TempDataDir::Read(target), big);
    EXPECT_FALSE(std::filesystem::exists(engine::AtomicFileWriter::TempPathFor(target)));
}

TEST(ReadFileCopy, FailedCopyKeepsTheOldTargetAndSaysSo)
{
    const TempDataDir dir;
    const std::filesystem::path target = dir.Data() / "Kept.csv";
    TempDataDir::Write(target, "old");
    const engine::LogCapture capture;
    bool failed = false;
    // The source was not created, so opening it fails. The empty progress callback shows that
    // progress is optional, while the finish callback still runs on failure.
    ReadFile::Copy((dir.Streaming() / "Gone.csv").string(), target.string(), {},
        [&](const CopyRequest& request) { failed = !request.Succeeded(); });
    EXPECT_TRUE(failed);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Gone.csv"));
    EXPECT_EQ(TempDataDir::Read(target), "old");
}

} // namespace
} // namespace game
