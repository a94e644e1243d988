#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    std::optional<float> seconds;      // game seconds to run; unbounded in the window when unset
    std::optional<uint32_t> seed;      // random seed; a fixed one keeps headless runs repeatable
    std::string assetsDir;             // empty: the project's assets/ found from the binary
    std::string dataDir;               // empty: $XDG_DATA_HOME/<game>/
    std::string screenshot;            // PNG of the last frame
    std::string scene = "Level1";
    std::string pattern;               // a shooter configuration to watch in the pattern viewer
    bool autoplay = false;             // a scripted player plays the level to its outcome
    std::string logLevel = "warning";  // the lowest level printed on stderr
};

// Seconds of game time per frame in headless runs.
inline constexpr float kHeadlessFrameTime = 1.0f / 60.0f;
// Longest frame the window lets through, so a stall does not fling bullets across the arena.
inline constexpr float kMaxWindowFrameTime = 1.0f / 20.0f;

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;
inline constexpr int kExitBrokenAssets = 2;
inline constexpr int kExitNoDisplay = 3;

} // namespace app
