#pragma once

// The store's analytics: the analytics user and named events whose properties
// are JSON text ("" for none). Every call goes to one sink: by default one that
// writes each call to the game log; the game binary installs the
// AnalyticsFileSink, which also appends every event to a file in the player's
// data folder (there is no store service to send them to).
//
//     StoreDB::TrackEvent("#PassWave", R"({"#WaveIndex":"3"})");

#include <memory>
#include <string_view>

namespace game {

// Where the analytics calls end up. Called on the main thread only.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void SetUser(std::string_view userId) = 0;
    virtual void ClearUser() = 0;
    virtual void SetName(std::string_view name) = 0;
    virtual void TrackEvent(std::string_view eventName, std::string_view properties) = 0;
};

// Writes every call as an info line: "Analytics: event #PassWave {"#WaveIndex":"1"}".
class LogAnalyticsSink final : public AnalyticsSink {
public:
    void SetUser(std::string_view userId) override;
    void ClearUser() override;
    void SetName(std::string_view name) override;
    void TrackEvent(std::string_view eventName, std::string_view properties) override;
};

class StoreDB {
public:
    StoreDB() = delete;

    static void SetUser(std::string_view UserId);
    static void ClearUser();
    static void SetName(std::string_view name);
    static void TrackEvent(std::string_view eventName, std::string_view properties);

    // Installs `sink` for every later call and hands back the one it replaces;
    // null puts the log sink back.
    static std::unique_ptr<AnalyticsSink> SetSink(std::unique_ptr<AnalyticsSink> sink);
};

} // namespace game
