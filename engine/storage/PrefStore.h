#pragma once
// Player preferences (e.g. a consent flag): integer values by key, each written to
// disk at once and atomically, in their own file beside the save files.

#include <string_view>

namespace engine {

class PrefStore {
public:
    static constexpr std::string_view kFileName = "Preferences.json";

    static int GetInt(std::string_view key, int defaultValue = 0);
    // Saved before it returns; false (with an error line) when the write failed.
    static bool SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
};

} // namespace engine
