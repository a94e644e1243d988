/*
 * Checks that a LogCapture collects what is written through Log while it is alive, keeping each
 * line's level and finished text. The first test reads one capture through its queries; the second
 * nests two and lets the inner one end first.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Log, CaptureRecordsLevelAndFormattedText)
{
    LogCapture capture;
    Log::Info("loaded {} waves from {}", 3, std::string("arena"));
    Log::Warn("slow frame");
    Log::Error("missing field '{}'", "Speed");

    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "loaded 3 waves from arena");
    EXPECT_EQ(lines[1].level, LogLevel::Warn);
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_EQ(lines[2].text, "missing field 'Speed'");

    EXPECT_TRUE(capture.Contains("waves"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Speed"));
    // "Speed" was logged, but as an error: level and text must match on the same line.
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "Speed"));
    EXPECT_FALSE(capture.Contains("nothing like this"));
    EXPECT_EQ(capture.Count(LogLevel::Info), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Warn), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
}

TEST(Log, CaptureSeesOnlyItsOwnLifetimeAndClears)
{
    Log::Info("before any capture");
    LogCapture outer;
    {
        LogCapture inner;
        Log::Warn("while both live");
        EXPECT_EQ(inner.Lines().size(), 1u);
    }
    // Write takes its text unformatted, so the braces must come out as they went in.
    Log::Write(LogLevel::Error, "after inner ended {not a format}");

    EXPECT_FALSE(outer.Contains("before any capture"));
    // The warning counts here too: a nested capture does not take lines away from the outer one.
    ASSERT_EQ(outer.Lines().size(), 2u);
    EXPECT_EQ(outer.Lines()[1].text, "after inner ended {not a format}");

    outer.Clear();
    EXPECT_TRUE(outer.Lines().empty());
    Log::Info("again");
    EXPECT_EQ(outer.Count(LogLevel::Info), 1u);
}

} // namespace
} // namespace engine
