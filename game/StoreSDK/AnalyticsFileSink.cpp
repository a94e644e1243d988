/*
 * Passes each analytics call on to the log sink and appends each event to a file as well. SetUser
 * and ClearUser also keep the user id here, because TrackEvent writes it into each later line; the
 * name goes to the log alone.
 */
#include "game/StoreSDK/AnalyticsFileSink.h"

#include <fstream>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonParse.h"
#include "engine/log/Log.h"
#include "engine/platform/Paths.h"

namespace game {

std::filesystem::path AnalyticsFileSink::FilePath() { return engine::Paths::DataDir() / kFileName; }

void AnalyticsFileSink::SetUser(std::string_view userId)
{
    log_.SetUser(userId);
    user_ = std::string(userId);
}

void AnalyticsFileSink::ClearUser()
{
    log_.ClearUser();
    user_.clear();
}

void AnalyticsFileSink::SetName(std::string_view name) { log_.SetName(name); }

void AnalyticsFileSink::TrackEvent(std::string_view eventName, std::string_view properties)
{
    log_.TrackEvent(eventName, properties);
    nlohmann::json line = {{"event", std::string(eventName)}};
    if (!properties.empty()) {
        std::vector<engine::JsonProblem> problems;
        const std::optional<engine::Json> parsed = engine::ParseJson(properties, problems);
        // Text that does not parse, or parses with problems, is kept whole as a JSON string, so
        // the event is still recorded.
        line["properties"] = parsed && problems.empty() ? nlohmann::json(*parsed) : nlohmann::json(std::string(properties));
    }
    if (!user_.empty()) line["user"] = user_;
    // Invalid UTF-8 in a name is replaced rather than failing the whole line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    const std::filesystem::path path = FilePath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushed before the test below, so that a failed write shows in the stream's state now and
    // not at its destruction.
    out.flush();
    if (!out && !reported_) {
        reported_ = true;
        engine::Log::Error("Analytics: cannot append to {}; events are only logged", path.string());
    }
}

} // namespace game
