/*
 * The process-wide data and assets folders are pointed at a new directory under the system's
 * temporary folder for as long as the object lives. The constructor remembers the old paths and
 * the destructor puts them back, so nested objects must end in reverse order, as locals do. The
 * static helpers move whole files as raw bytes.
 */
#pragma once
// A fresh, empty writable data folder (and an assets folder beside it) for one
// test; the previous folders come back and everything is removed afterwards.

#include "engine/platform/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace engine::testing {

class TempDataDir {
public:
    TempDataDir()
        : oldData_(Paths::DataDir())
        , oldAssets_(Paths::AssetsDir())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "game-test-XXXXXX").string();
        // mkdtemp fills in the X characters in place, so it needs a writable buffer, and the path
        // is built from that buffer after the call.
        root_ = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
        std::filesystem::create_directories(Data());
        std::filesystem::create_directories(Streaming());
        Paths::SetDataDir(Data());
        Paths::SetAssetsDir(Assets());
    }
    ~TempDataDir()
    {
        Paths::SetDataDir(oldData_);
        Paths::SetAssetsDir(oldAssets_);
        // With an error code, remove_all reports file errors without throwing; an exception
        // leaving a destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would restore the paths and delete the folder a second time.
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    std::filesystem::path Data() const { return root_ / "data"; }
    std::filesystem::path Assets() const { return root_ / "assets"; }
    std::filesystem::path Streaming() const { return Assets() / "StreamingAssets"; }

    static void Write(const std::filesystem::path& path, std::string_view bytes)
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path oldData_;
    std::filesystem::path oldAssets_;
    std::filesystem::path root_;
};

} // namespace engine::testing
