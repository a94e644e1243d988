/*
 * Writes a file through a temporary sibling and reads small files back whole. The constructor
 * opens the temp file, Write appends to it, and Commit syncs, closes and renames it. A failure at
 * any of these steps sets failed_, after which Write and Commit return false, while error_ keeps
 * the first reason. Until Commit succeeds, the destructor removes the temp file.
 */
#include "engine/storage/AtomicFile.h"

#include "engine/log/Log.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

// Makes the rename itself durable; a failure here is not worth failing the save for.
void SyncDirectoryOf(const std::filesystem::path& file)
{
    std::filesystem::path dir = file.parent_path();
    // A bare name such as "a.json" has an empty parent path, which open() would reject.
    if (dir.empty()) {
        dir = ".";
    }
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::filesystem::path AtomicFileWriter::TempPathFor(const std::filesystem::path& target)
{
    std::filesystem::path temp = target;
    // Appending to the full path keeps the temp file in the target's folder, as rename() cannot
    // cross filesystems: "s/a.json" gives "s/a.json.tmp".
    temp += ".tmp";
    return temp;
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target)
    : target_(std::move(target))
    , temp_(TempPathFor(target_))
{
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        Fail("cannot create " + temp_.string());
    }
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (!committed_) {
        Abort();
    }
}

// Reads errno, so it must run before any call that could change it; hence callers put it ahead of
// Abort().
void AtomicFileWriter::Fail(std::string_view what)
{
    if (!failed_) {
        error_ = std::string(what) + ": " + ErrnoText();
    }
    failed_ = true;
}

void AtomicFileWriter::Abort()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
}

bool AtomicFileWriter::Write(std::string_view bytes)
{
    if (failed_ || fd_ < 0) {
        return false;
    }
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    // write() may take only part of the bytes: if 60 of 100 are written, data moves on by 60 and
    // 40 are left for the next pass.
    while (left > 0) {
        const ssize_t written = ::write(fd_, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot write " + temp_.string());
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool AtomicFileWriter::Commit()
{
    if (committed_) {
        return true;
    }
    if (failed_ || fd_ < 0) {
        Abort();
        return false;
    }
    // Synced before the rename; otherwise a crash could leave the target's name on content that
    // never reached the disk.
    if (::fsync(fd_) != 0) {
        Fail("cannot flush " + temp_.string());
        Abort();
        return false;
    }
    const int closed = ::close(fd_);
    // Cleared before the result is checked: Linux releases the descriptor even when close()
    // reports an error, so Abort() must not close it again.
    fd_ = -1;
    if (closed != 0) {
        Fail("cannot close " + temp_.string());
        Abort();
        return false;
    }
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        Fail("cannot replace " + target_.string());
        Abort();
        return false;
    }
    // The target already holds the new content, so the directory sync cannot change the result.
    committed_ = true;
    SyncDirectoryOf(target_);
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes)
{
    AtomicFileWriter writer(target);
    if (writer.Write(bytes) && writer.Commit()) {
        return true;
    }
    Log::Error("{}: not saved: {}", target.string(), writer.Error());
    return false;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error, std::size_t maxBytes)
{
    const auto fail = [error](std::string reason) {
        if (error) {
            *error = std::move(reason);
        }
        return std::nullopt;
    };
    // Non-blocking, so that opening a FIFO left in the file's place cannot wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return fail("cannot open: " + ErrnoText());
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the checks below concern the very file that is
    // read.
    if (::fstat(fd, &info) != 0) {
        const std::string reason = "cannot read: " + ErrnoText();
        ::close(fd);
        return fail(reason);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return fail("too large (" + std::to_string(info.st_size) + " bytes, at most " + std::to_string(maxBytes) +
                    ")");
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16 * 1024] = {};
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const std::string reason = "cannot read: " + ErrnoText();
            ::close(fd);
            return fail(reason);
        }
        if (got == 0) {
            break;
        }
        // The file may grow after the size check, so the limit is applied again: with maxBytes
        // 100, 90 held and 20 more read make 110, which is refused; exactly 100 passes.
        if (content.size() + static_cast<std::size_t>(got) > maxBytes) {
            ::close(fd);
            return fail("too large (more than " + std::to_string(maxBytes) + " bytes)");
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return content;
}

} // namespace engine
