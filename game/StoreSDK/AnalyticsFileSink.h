#pragma once

// The analytics sink of the offline game: every call is written to the log as
// the log sink does, and every event is also appended to a file in the
// player's data folder, one JSON object a line:
//
//     {"event":"#PassWave","properties":{"#WaveIndex":"3"},"user":"5f0c..."}
//
// "properties" holds the event's JSON text as JSON when it reads as JSON, else
// as a string, and is left out when empty; "user" is the analytics user, when
// one is set. A line that cannot be written is reported once with an error line.

#include <filesystem>
#include <string>

#include "game/StoreSDK/StoreDB.h"

namespace game {

class AnalyticsFileSink final : public AnalyticsSink {
public:
    static constexpr const char* kFileName = "Analytics.jsonl";

    // The file in the data folder of the moment each event is sent.
    AnalyticsFileSink() = default;

    void SetUser(std::string_view userId) override;
    void ClearUser() override;
    void SetName(std::string_view name) override;
    void TrackEvent(std::string_view eventName, std::string_view properties) override;

    static std::filesystem::path FilePath();

private:
    LogAnalyticsSink log_;
    std::string user_;
    bool reported_ = false;
};

} // namespace game
