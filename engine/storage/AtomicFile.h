#pragma once
// Files the player must never lose half of: the new content goes to a temporary
// file beside the target, is flushed to disk, and only then renamed over the
// target. A crash at any point leaves either the old file or the new one.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFileWriter {
public:
    // Opens "<target>.tmp" for writing (a temp file left by an earlier crash is truncated).
    explicit AtomicFileWriter(std::filesystem::path target);
    ~AtomicFileWriter(); // removes the temp file unless Commit() succeeded
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    bool Write(std::string_view bytes);
    // Flushes, syncs and renames the temp file over the target. False (with the
    // target untouched) when any step failed; the reason is in Error().
    bool Commit();

    const std::string& Error() const { return error_; }
    const std::filesystem::path& Target() const { return target_; }
    const std::filesystem::path& TempPath() const { return temp_; }

    static std::filesystem::path TempPathFor(const std::filesystem::path& target);

private:
    void Fail(std::string_view what);
    void Abort();

    std::filesystem::path target_;
    std::filesystem::path temp_;
    std::string error_;
    int fd_ = -1;
    bool failed_ = false;
    bool committed_ = false;
};

// Writes the whole content atomically; logs an error line naming the file on failure.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Files the game reads are small; anything larger is refused rather than read into memory.
inline constexpr std::size_t kMaxReadFileBytes = 16u * 1024u * 1024u;

// The whole file as bytes; nullopt when it cannot be opened or read (reason in *error).
// Only regular files are read: a named pipe, a device or a folder in its place is refused
// without blocking, and so is a file of more than `maxBytes`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr,
                                         std::size_t maxBytes = kMaxReadFileBytes);

} // namespace engine
