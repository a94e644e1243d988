/*
 * Prints log lines through one spdlog logger and hands each line to the live LogCapture objects. A
 * capture adds itself to a shared list when built and removes itself when destroyed. One mutex
 * guards both that list and the captures' recorded lines, so writing and reading them can happen
 * on different threads.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// Shared by Log::Write and every LogCapture; guarded by CaptureMutex().
std::vector<LogCapture*>& Captures()
{
    static std::vector<LogCapture*> captures;
    return captures;
}

std::mutex& CaptureMutex()
{
    static std::mutex mutex;
    return mutex;
}

spdlog::logger& Logger()
{
    // The lambda runs once; spdlog registers loggers by name and throws if "game" is created
    // twice.
    static const std::shared_ptr<spdlog::logger> logger = [] {
        auto made = spdlog::stderr_color_mt("game");
        made->set_pattern("[%H:%M:%S.%e] %^%l%$: %v");
        // Must match the starting value in StderrThreshold, which Heard consults.
        made->set_level(spdlog::level::info);
        return made;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpd(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warn: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

LogLevel& StderrThreshold()
{
    static LogLevel level = LogLevel::Info;
    return level;
}

} // namespace

void Log::SetStderrLevel(LogLevel level)
{
    // The level is kept twice: here for Heard, and in the logger, which does the actual filtering.
    StderrThreshold() = level;
    Logger().set_level(ToSpd(level));
}

LogLevel Log::StderrLevel() { return StderrThreshold(); }

bool Log::Heard(LogLevel level)
{
    // Relies on LogLevel running from least to most severe. Testing this first avoids the lock for
    // lines that will be printed anyway.
    if (level >= StderrThreshold()) return true;
    const std::lock_guard lock(CaptureMutex());
    return !Captures().empty();
}

void Log::Write(LogLevel level, std::string_view text)
{
    // The text is passed as an argument, so braces in it are printed and not parsed as a format.
    Logger().log(ToSpd(level), "{}", text);
    const std::lock_guard lock(CaptureMutex());
    for (LogCapture* capture : Captures()) {
        capture->Record(level, text);
    }
}

LogCapture::LogCapture()
{
    const std::lock_guard lock(CaptureMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture()
{
    // Unregisters before the members are destroyed, so Write can't reach a dead capture.
    const std::lock_guard lock(CaptureMutex());
    auto& captures = Captures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

// Write calls this with CaptureMutex held. Locking here again would be an error, as std::mutex
// isn't recursive.
void LogCapture::Record(LogLevel level, std::string_view text)
{
    lines_.push_back(LogLine{level, std::string(text)});
}

std::vector<LogLine> LogCapture::Lines() const
{
    // The result is a copy made under the lock, so the caller can walk it while logging goes on.
    const std::lock_guard lock(CaptureMutex());
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const
{
    const std::lock_guard lock(CaptureMutex());
    return std::any_of(lines_.begin(), lines_.end(),
        [text](const LogLine& line) { return line.text.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const
{
    const std::lock_guard lock(CaptureMutex());
    return std::any_of(lines_.begin(), lines_.end(), [level, text](const LogLine& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const
{
    const std::lock_guard lock(CaptureMutex());
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(),
        [level](const LogLine& line) { return line.level == level; }));
}

void LogCapture::Clear()
{
    const std::lock_guard lock(CaptureMutex());
    lines_.clear();
}

} // namespace engine
