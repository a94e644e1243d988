#pragma once
// The player's save files: small key-value JSON documents in the writable data
// folder. Every save rewrites its file atomically; a file that cannot be read
// or parsed is moved aside as "<name>.corrupt" (never overwritten) and loads as
// defaults, with an error line saying so.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class Transform;

class SaveFile {
public:
    static constexpr std::string_view kExtension = ".json";
    // The file every call uses when none is named.
    static constexpr std::string_view kDefaultFileName = "SaveFile.json";

    // Stores value under key (int, float, bool, string, or anything nlohmann can write).
    template <class T>
    static bool Save(std::string_view key, const T& value, std::string_view fileName = kDefaultFileName)
    {
        return SaveJson(key, nlohmann::json(value), fileName);
    }

    // The value under key, or defaultValue when the file or key is missing or the
    // stored value is not a T (the last with an error line).
    template <class T>
    static T Load(std::string_view key, T defaultValue, std::string_view fileName = kDefaultFileName)
    {
        T loaded = defaultValue;
        return LoadInto(key, loaded, fileName) ? loaded : defaultValue;
    }

    // Loads the value under key into an existing object; false (target untouched) when
    // the key is missing or does not fit.
    template <class T>
    static bool LoadInto(std::string_view key, T& target, std::string_view fileName = kDefaultFileName)
    {
        const std::optional<nlohmann::json> stored = LoadJson(key, fileName);
        if (!stored) {
            return false;
        }
        std::string reason;
        if (Convert(*stored, target, reason)) {
            return true;
        }
        ReportBadValue(key, fileName, reason);
        return false;
    }

    // A transform is stored as its local position, rotation and scale.
    static bool Save(std::string_view key, const Transform& transform, std::string_view fileName = kDefaultFileName);
    static bool LoadInto(std::string_view key, Transform& transform, std::string_view fileName = kDefaultFileName);

    static bool KeyExists(std::string_view key, std::string_view fileName = kDefaultFileName);
    static bool FileExists(std::string_view fileName = kDefaultFileName);
    // Deletes the whole file; true when no file is left.
    static bool DeleteFile(std::string_view fileName = kDefaultFileName);
    // Deletes one key (rewriting the file); true when the key is gone.
    static bool DeleteKey(std::string_view key, std::string_view fileName = kDefaultFileName);

    // Where fileName lives: the writable data folder.
    static std::filesystem::path PathOf(std::string_view fileName = kDefaultFileName);

    static bool SaveJson(std::string_view key, nlohmann::json value, std::string_view fileName = kDefaultFileName);
    static std::optional<nlohmann::json> LoadJson(std::string_view key, std::string_view fileName = kDefaultFileName);

private:
    template <class T>
    static bool Convert(const nlohmann::json& stored, T& target, std::string& reason)
    {
        if constexpr (std::is_same_v<T, bool>) {
            if (!stored.is_boolean()) {
                reason = "expected true or false";
                return false;
            }
            target = stored.get<bool>();
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            // A value out of the type's range would wrap silently.
            if (stored.is_number_unsigned()) {
                const auto value = stored.get<std::uint64_t>();
                if (value <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                    target = static_cast<T>(value);
                    return true;
                }
            } else if (stored.is_number_integer()) {
                const auto value = stored.get<std::int64_t>();
                if (std::in_range<T>(value)) {
                    target = static_cast<T>(value);
                    return true;
                }
            }
            reason = "expected an integer in range";
            return false;
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!stored.is_number()) {
                reason = "expected a number";
                return false;
            }
            target = stored.get<T>();
            return true;
        } else {
            try {
                stored.get_to(target);
                return true;
            } catch (const nlohmann::json::exception& e) {
                reason = e.what();
                return false;
            }
        }
    }

    static void ReportBadValue(std::string_view key, std::string_view fileName, const std::string& reason);
};

} // namespace engine
