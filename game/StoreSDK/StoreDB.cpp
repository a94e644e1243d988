/*
 * Forwards analytics calls to one process-wide sink, which writes to the log until SetSink()
 * installs another.
 */
#include "game/StoreSDK/StoreDB.h"

#include <utility>

#include "engine/log/Log.h"

namespace game {

namespace {

// Built on first use, so a call made during static initialisation still finds a sink. The
// reference lets SetSink() replace the stored pointer itself.
std::unique_ptr<AnalyticsSink>& TheSink()
{
    static std::unique_ptr<AnalyticsSink> sink = std::make_unique<LogAnalyticsSink>();
    return sink;
}

} // namespace

void LogAnalyticsSink::SetUser(std::string_view userId) { engine::Log::Info("Analytics: user {}", userId); }

void LogAnalyticsSink::ClearUser() { engine::Log::Info("Analytics: user cleared"); }

void LogAnalyticsSink::SetName(std::string_view name) { engine::Log::Info("Analytics: user name {}", name); }

void LogAnalyticsSink::TrackEvent(std::string_view eventName, std::string_view properties)
{
    if (properties.empty()) {
        engine::Log::Info("Analytics: event {}", eventName);
    } else {
        engine::Log::Info("Analytics: event {} {}", eventName, properties);
    }
}

void StoreDB::SetUser(std::string_view UserId) { TheSink()->SetUser(UserId); }

void StoreDB::ClearUser() { TheSink()->ClearUser(); }

void StoreDB::SetName(std::string_view name) { TheSink()->SetName(name); }

void StoreDB::TrackEvent(std::string_view eventName, std::string_view properties)
{
    TheSink()->TrackEvent(eventName, properties);
}

std::unique_ptr<AnalyticsSink> StoreDB::SetSink(std::unique_ptr<AnalyticsSink> sink)
{
    // Null brings back the log sink, so the forwarding calls can dereference without a check.
    if (sink == nullptr) sink = std::make_unique<LogAnalyticsSink>();
    // Ownership of the previous sink passes to the caller, who can hand it back later to restore
    // it; ignoring the result destroys it.
    return std::exchange(TheSink(), std::move(sink));
}

} // namespace game
