#include "engine/assets/AssetKinds.h"

#include "engine/log/Log.h"

namespace engine::detail {

void ReportDuplicateKind(std::string_view base, std::string_view name)
{
    // Runs during static initialisation; the log is safe to use then.
    Log::Error("two kinds of {} are registered as \"{}\"; the second is ignored", base, name);
}

} // namespace engine::detail
