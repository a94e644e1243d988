/*
 * Drives the key-value stores against real files: values go in through SaveFile or PrefStore and
 * are read back both through the same calls and from the bytes on disk. Each test makes a
 * TempDataDir first, because the stores put their files in its folder. Several tests plant a
 * damaged file, a directory or a pipe at the path from PathOf, then expect the default value, a
 * logged error and the original under a .corrupt name. A load or a key check can therefore rename
 * files, so the order of calls within a test matters.
 */
#include "engine/storage/SaveFile.h"

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PrefStore.h"
#include "tests/engine/storage/TempDataDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace engine {
namespace {

using testing::TempDataDir;

// Appends to the file name itself, so SaveFile.json becomes SaveFile.json.corrupt. The / operator
// would name a child of the file, and replace_extension would drop .json.
std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix)
{
    path += std::string(suffix);
    return path;
}

TEST(SaveFile, ValuesRoundTripAndMissingOnesLoadAsDefaults)
{
    const TempDataDir dir;
    EXPECT_EQ(SaveFile::Load<int>("Gold", 7), 7) << "no file yet";
    // The load above handed out 7 without storing it, so asking for a default must not create the
    // key.
    EXPECT_FALSE(SaveFile::KeyExists("Gold"));

    EXPECT_TRUE(SaveFile::Save<int>("Gold", 120));
    EXPECT_TRUE(SaveFile::Save<float>("Exp", 35.5f));
    EXPECT_TRUE(SaveFile::Save<int>("KeyCount", 2));
    EXPECT_TRUE(SaveFile::Save<bool>("Flag", true));
    EXPECT_TRUE(SaveFile::Save<std::string>("Name", "塔"));
    // 0.1 has no exact binary form, so this value shows up any digits lost in the text. 35.5 is
    // exact, which is why it can be compared with a double literal on disk below.
    EXPECT_TRUE(SaveFile::Save<float>("Small", 0.1f));

    // Each default here differs from the saved value, so a load that fell back could not pass.
    EXPECT_EQ(SaveFile::Load<int>("Gold", 0), 120);
    EXPECT_EQ(SaveFile::Load<float>("Exp", 0.0f), 35.5f);
    EXPECT_EQ(SaveFile::Load<int>("KeyCount", 0), 2);
    EXPECT_TRUE(SaveFile::Load<bool>("Flag", false));
    EXPECT_EQ(SaveFile::Load<std::string>("Name", ""), "塔");
    EXPECT_EQ(SaveFile::Load<float>("Small", 0.0f), 0.1f) << "a float reads back exactly";
    EXPECT_EQ(SaveFile::Load<int>("Missing", -1), -1);
    EXPECT_TRUE(SaveFile::KeyExists("Gold"));

    // The file is the default file in the data folder, plain JSON.
    const nlohmann::json onDisk = nlohmann::json::parse(TempDataDir::Read(dir.Data() / "SaveFile.json"));
    EXPECT_EQ(onDisk["Gold"], 120);
    EXPECT_EQ(onDisk["Exp"], 35.5);
    EXPECT_EQ(onDisk["KeyCount"], 2);

    EXPECT_TRUE(SaveFile::Save<int>("Gold", 5)) << "saving again replaces the value";
    EXPECT_EQ(SaveFile::Load<int>("Gold", 0), 5);
}

TEST(SaveFile, DeletingKeysAndFiles)
{
    const TempDataDir dir;
    SaveFile::Save<int>("A", 1);
    SaveFile::Save<int>("B", 2);
    // The same key goes into a second file with another value, to show that deletes reach only the
    // file they name.
    SaveFile::Save<int>("A", 10, "Other.json");

    EXPECT_TRUE(SaveFile::DeleteKey("A"));
    EXPECT_FALSE(SaveFile::KeyExists("A"));
    EXPECT_EQ(SaveFile::Load<int>("B", 0), 2) << "other keys stay";
    // Deleting an absent key counts as success: the caller wants it gone, and it is.
    EXPECT_TRUE(SaveFile::DeleteKey("NotThere"));
    EXPECT_EQ(SaveFile::Load<int>("A", 0, "Other.json"), 10) << "another file is untouched";

    EXPECT_TRUE(SaveFile::DeleteFile());
    EXPECT_FALSE(SaveFile::FileExists());
    EXPECT_EQ(SaveFile::Load<int>("B", 0), 0);
    EXPECT_TRUE(SaveFile::DeleteFile()) << "deleting a missing file is not an error";
    EXPECT_TRUE(SaveFile::FileExists("Other.json"));
}

TEST(SaveFile, CrashBetweenWriteAndRenameLeavesTheOldFile)
{
    const TempDataDir dir;
    ASSERT_TRUE(SaveFile::Save<int>("Gold", 120));
    const std::filesystem::path file = SaveFile::PathOf();
    const std::string before = TempDataDir::Read(file);

    // A writer that dies before Commit: the target is as it was, no temp file stays.
    {
        // The braces end the writer's life before the checks below, so its destructor has already
        // run when the temp path is examined.
        AtomicFileWriter writer(file);
        ASSERT_TRUE(writer.IsOpen());
        ASSERT_TRUE(writer.Write("{\"Gold\": 9"));
    }
    EXPECT_EQ(TempDataDir::Read(file), before);
    EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter::TempPathFor(file)));

    // A process killed after writing: its half temp file is left behind and ignored.
    TempDataDir::Write(AtomicFileWriter::TempPathFor(file), "{\"Gold\": 9");
    EXPECT_EQ(SaveFile::Load<int>("Gold", 0), 120);
    // A stale temp file must neither block the next save nor leak into it. Gold stays 120 beside
    // the new KeyCount, and the temp name is free again afterwards.
    ASSERT_TRUE(SaveFile::Save<int>("KeyCount", 2));
    EXPECT_EQ(SaveFile::Load<int>("Gold", 0), 120);
    EXPECT_EQ(SaveFile::Load<int>("KeyCount", 0), 2);
    EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter::TempPathFor(file)));
}

TEST(SaveFile, FailedWriteIsReportedAndChangesNothing)
{
    const TempDataDir dir;
    // A directory where the file should go cannot be replaced by a rename.
    const std::filesystem::path blocked = dir.Data() / "Blocked.json";
    // The child directory gives the test something to lose: finding it at the end proves that the
    // failed write did not clear the target out of its way.
    std::filesystem::create_directories(blocked / "inside");
    const LogCapture capture;
    EXPECT_FALSE(WriteFileAtomically(blocked, "{}"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Blocked.json"));
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
    EXPECT_FALSE(std::filesystem::exists(AtomicFileWriter::TempPathFor(blocked)));
}

TEST(SaveFile, CorruptFileIsKeptAsideAndLoadsDefaults)
{
    struct Case {
        const char* what;
        std::string content;
    };
    // The junk case passes its length, 11, because its first byte is zero; built from the bare
    // pointer, the string would end there and be empty.
    const Case cases[] = {
        {"truncated JSON", "{\"Gold\": 12"},
        {"not an object", "[1, 2, 3]"},
        {"binary junk", std::string("\x00\xff\xfe garbage", 11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case. In a shared one the second case's copy would find .corrupt
        // taken and go to .corrupt.1, and the check below would read the first case's bytes.
        const TempDataDir dir;
        const std::filesystem::path file = SaveFile::PathOf();
        TempDataDir::Write(file, c.content);

        const LogCapture capture;
        EXPECT_EQ(SaveFile::Load<int>("Gold", 3), 3);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, "SaveFile.json.corrupt"));
        EXPECT_EQ(TempDataDir::Read(WithSuffix(file, ".corrupt")), c.content) << "the player's bytes are kept";

        ASSERT_TRUE(SaveFile::Save<int>("Gold", 4));
        EXPECT_EQ(SaveFile::Load<int>("Gold", 0), 4);
        EXPECT_EQ(TempDataDir::Read(WithSuffix(file, ".corrupt")), c.content);
    }
}

// Files that parse, or would parse, but are refused by the reading rules: each one
// loads as defaults at once (no crash, no wait), is kept aside and is not read again.
TEST(SaveFile, RefusedFilesAreKeptAsideInBothStores)
{
    struct Case {
        const char* what;
        std::string content;
        const char* reason;
    };
    // The 300 brackets are balanced, so that text is valid JSON and only the depth limit refuses
    // it. 1e309 lies above the largest double, about 1.8e308. For the key written twice the load
    // must give the default 3, neither 1 nor 2.
    const Case cases[] = {
        {"nested 100,000 deep", std::string(100000, '['), "nested deeper than"},
        {"nested 300 deep in a value", "{\"Gold\": " + std::string(300, '[') + std::string(300, ']') + "}",
         "nested deeper than"},
        {"a number beyond a double", R"({"Gold": 1e309})", "/Gold: number out of range"},
        {"a 5,000-byte string", "{\"Name\": \"" + std::string(5000, 'x') + "\"}", "longer than"},
        {"a key written twice", R"({"Gold": 1, "Gold": 2})", "/Gold: written twice"},
    };
    for (const std::string_view fileName : {SaveFile::kDefaultFileName, PrefStore::kFileName}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(fileName) + ": " + c.what);
            const TempDataDir dir;
            const std::filesystem::path file = SaveFile::PathOf(fileName);
            TempDataDir::Write(file, c.content);
            const LogCapture capture;
            EXPECT_EQ(SaveFile::Load<int>("Gold", 3, fileName), 3);
            // The default alone proves little, since a missing key gives it too. The logged reason
            // shows which rule refused the file.
            EXPECT_TRUE(capture.Contains(LogLevel::Error, c.reason)) << c.reason;
            EXPECT_TRUE(capture.Contains(LogLevel::Error, std::string(fileName) + ".corrupt"));
            EXPECT_EQ(TempDataDir::Read(WithSuffix(file, ".corrupt")), c.content) << "the player's bytes are kept";
            // Moved, not copied: with the path empty, the next load has nothing to parse again.
            EXPECT_FALSE(std::filesystem::exists(file));
            ASSERT_TRUE(SaveFile::Save<int>("Gold", 4, fileName));
            EXPECT_EQ(SaveFile::Load<int>("Gold", 0, fileName), 4);
        }
    }
}

TEST(SaveFile, ANamedPipeInThePlaceOfTheFileIsMovedAsideWithoutWaiting)
{
    const TempDataDir dir;
    const std::filesystem::path file = SaveFile::PathOf();
    // A plain blocking open of a pipe for reading waits until some writer opens it, so a reader
    // that skipped the file type check would hang here.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    const LogCapture capture;
    EXPECT_EQ(SaveFile::Load<int>("Gold", 5), 5) << "returns at once: nobody writes to the pipe";
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "not a regular file"));
    // Only the type is checked, as reading the pipe's content would itself wait for a writer.
    EXPECT_EQ(std::filesystem::status(WithSuffix(file, ".corrupt")).type(), std::filesystem::file_type::fifo);
    ASSERT_TRUE(SaveFile::Save<int>("Gold", 6));
    EXPECT_EQ(SaveFile::Load<int>("Gold", 0), 6);
}

TEST(SaveFile, SecondCorruptFileDoesNotReplaceTheFirst)
{
    const TempDataDir dir;
    const std::filesystem::path file = SaveFile::PathOf();
    TempDataDir::Write(file, "first{");
    EXPECT_EQ(SaveFile::Load<int>("Gold", 0), 0);
    TempDataDir::Write(file, "second{");
    // A key check reads the file by the same rules as a load, so it also moves the damaged file
    // aside. As .corrupt is taken, this one becomes .corrupt.1.
    EXPECT_FALSE(SaveFile::KeyExists("Gold"));
    EXPECT_EQ(TempDataDir::Read(WithSuffix(file, ".corrupt")), "first{");
    EXPECT_EQ(TempDataDir::Read(WithSuffix(file, ".corrupt.1")), "second{");
}

TEST(SaveFile, UnreadableFileIsMovedAsideBeforeSaving)
{
    const TempDataDir dir;
    const std::filesystem::path file = SaveFile::PathOf();
    std::filesystem::create_directories(file / "x"); // opens, but cannot be read as a file
    const LogCapture capture;
    // Saving keeps the other keys, so it has to deal with what is already there first.
    // WriteFileAtomically alone fails on a directory; Save succeeds because the directory is
    // renamed away beforehand.
    ASSERT_TRUE(SaveFile::Save<int>("Gold", 1));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "corrupt"));
    EXPECT_TRUE(std::filesystem::is_directory(WithSuffix(file, ".corrupt") / "x"));
    EXPECT_EQ(SaveFile::Load<int>("Gold", 0), 1);
}

TEST(SaveFile, ValueOfTheWrongKindLoadsTheDefaultAndKeepsTheFile)
{
    const TempDataDir dir;
    const std::filesystem::path file = SaveFile::PathOf();
    // Valid JSON whose values do not all fit the type asked for. Big, cut to 32 bits, would come
    // out as 1316134912, a believable amount, and Frac would truncate to 1; both must give the
    // default -1 instead.
    TempDataDir::Write(file, R"({"Gold": "lots", "Big": 10000000000000, "Exp": 2.5, "Frac": 1.5, "KeyCount": 3})");
    const LogCapture capture;
    EXPECT_EQ(SaveFile::Load<int>("Gold", -1), -1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"Gold\""));
    EXPECT_EQ(SaveFile::Load<int>("Big", -1), -1) << "out of int range must not wrap";
    EXPECT_EQ(SaveFile::Load<int>("Frac", -1), -1);
    EXPECT_EQ(SaveFile::Load<float>("Exp", 0.0f), 2.5f);
    EXPECT_EQ(SaveFile::Load<float>("KeyCount", 0.0f), 3.0f) << "an integer reads as a float";
    EXPECT_EQ(SaveFile::Load<int>("KeyCount", 0), 3);
    // One unusable value does not condemn the file: it stays in place, and its other keys still
    // load.
    EXPECT_FALSE(std::filesystem::exists(WithSuffix(file, ".corrupt")));
}

TEST(PrefStore, SavedAtOnceInItsOwnFile)
{
    const TempDataDir dir;
    EXPECT_FALSE(PrefStore::HasKey("Consent"));
    EXPECT_EQ(PrefStore::GetInt("Consent"), 0);
    EXPECT_EQ(PrefStore::GetInt("Consent", 5), 5);

    ASSERT_TRUE(PrefStore::SetInt("Consent", 1));
    // Read straight after SetInt with no flush in between, so the value must already be on disk
    // when the call returns.
    const nlohmann::json onDisk = nlohmann::json::parse(TempDataDir::Read(dir.Data() / PrefStore::kFileName));
    EXPECT_EQ(onDisk["Consent"], 1);
    EXPECT_EQ(PrefStore::GetInt("Consent"), 1);
    EXPECT_FALSE(SaveFile::KeyExists("Consent")) << "preferences are not in the save file";
    EXPECT_TRUE(SaveFile::DeleteFile());
    EXPECT_EQ(PrefStore::GetInt("Consent"), 1) << "deleting the save keeps preferences";

    EXPECT_TRUE(PrefStore::DeleteKey("Consent"));
    EXPECT_FALSE(PrefStore::HasKey("Consent"));
}

} // namespace
} // namespace engine
