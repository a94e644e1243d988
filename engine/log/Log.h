#pragma once

// Game-wide logging. Text goes to stderr through spdlog; while a LogCapture is
// alive every line is also kept in memory so tests can assert on what was said.
// Lines below the stderr level (Info by default, so Debug lines are hidden) are
// not printed, but every capture still records them.

#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    // Detail a designer looks at now and then; hidden on stderr by default.
    template <class... Args>
    static void Debug(fmt::format_string<Args...> format, Args&&... args)
    {
        if (!Heard(LogLevel::Debug)) return; // no text is made for a line nobody would see
        Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
    }

    template <class... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }

    template <class... Args>
    static void Warn(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Warn, fmt::format(format, std::forward<Args>(args)...));
    }

    template <class... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args)
    {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    // For text built at run time (no format parsing).
    static void Write(LogLevel level, std::string_view text);

    // The lowest level printed on stderr (Info until set).
    static void SetStderrLevel(LogLevel level);
    static LogLevel StderrLevel();
    // Whether a line of that level would be printed or recorded by a capture.
    static bool Heard(LogLevel level);
};

// Records every line logged while it is alive (nested captures each get every line).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // True when some recorded line contains the text.
    bool Contains(std::string_view text) const;
    // True when some recorded line of that level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

private:
    friend class Log;
    void Record(LogLevel level, std::string_view text);

    std::vector<LogLine> lines_;
};

} // namespace engine
