/*
 * Keeps the cache, error list and current-database pointer behind the header's loading templates.
 * Acquire resolves a path, looks up its slot, reads the file, publishes the object and ends in
 * FinishLoad, which turns any error into a failed slot. That slot stays until Clear, so a broken
 * file is not read again on each request.
 */
#include "engine/assets/AssetDatabase.h"


#include "engine/log/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {
AssetDatabase* g_current = nullptr;
} // namespace

AssetDatabase::AssetDatabase()
    : AssetDatabase(Paths::AssetsDir())
{
}

AssetDatabase::AssetDatabase(std::filesystem::path root)
    : root_(std::move(root))
{
}

AssetDatabase::~AssetDatabase()
{
    if (g_current == this) g_current = nullptr;
    // Prototypes may hold references into assets; let them go first.
    extensions_.clear();
}

AssetDatabase& AssetDatabase::Current()
{
    // The fallback is built on first use. If the assets folder has changed since, SetRoot also
    // drops everything it had loaded.
    if (g_current != nullptr) return *g_current;
    static AssetDatabase fallback;
    // Follows the assets folder the command line chose.
    if (fallback.Root() != Paths::AssetsDir()) fallback.SetRoot(Paths::AssetsDir());
    return fallback;
}

void AssetDatabase::MakeCurrent() { g_current = this; }

void AssetDatabase::SetRoot(std::filesystem::path root)
{
    // Slots are keyed by paths relative to the root, so an old entry would otherwise answer for a
    // different file under the new one.
    Clear();
    root_ = std::move(root);
}

// Leaves errors_ alone: past problems stay listed until ClearErrors.
void AssetDatabase::Clear()
{
    extensions_.clear();
    slots_.clear();
    inline_.clear();
}

AssetDatabase::Extension* AssetDatabase::GetExtension(std::string_view key) const
{
    const auto it = extensions_.find(std::string(key));
    return it == extensions_.end() ? nullptr : it->second.get();
}

void AssetDatabase::SetExtension(std::string key, std::unique_ptr<Extension> extension)
{
    extensions_[std::move(key)] = std::move(extension);
}

std::optional<Json> AssetDatabase::ReadFile(const std::string& normalisedPath, ReadContext& context) const
{
    std::string reason;
    const std::optional<std::string> text = ReadJsonFile(root_ / normalisedPath, reason);
    if (!text) {
        context.Error(reason);
        return std::nullopt;
    }
    return ParseDesignerJson(*text, context);
}

void AssetDatabase::Report(const AssetErrors& errors)
{
    for (const AssetError& error : errors) {
        Log::Write(LogLevel::Error, error.what());
        errors_.push_back(error);
    }
}

AssetPathResult AssetDatabase::ResolveOrReport(std::string_view path, ReadContext* referrer)
{
    AssetPathResult resolved = ResolveAssetPath(root_, path);
    if (!resolved.Ok()) {
        // An error given to the referrer counts against the referring file, which then fails too.
        if (referrer) referrer->Error(resolved.error);
        else Report({AssetError("", "", resolved.error)});
    }
    return resolved;
}

AssetDatabase::Slot* AssetDatabase::FindSlot(const std::string& key)
{
    const auto it = slots_.find(key);
    return it == slots_.end() ? nullptr : &it->second;
}

bool AssetDatabase::FinishLoad(const std::string& key, ReadContext& context, ReadContext* referrer)
{
    if (context.ErrorCount() == 0) return true;
    Slot& slot = slots_[key];
    slot.failed = true;
    // The object was published before its fields were read; this drops the half-read result.
    slot.loaded.reset();
    slot.concrete.reset();
    Report(context.Errors());
    if (referrer) referrer->Error("cannot use \"" + key + "\": it has errors");
    return false;
}

void AssetDatabase::ThrowFirstErrorSince(std::size_t before, std::string_view path) const
{
    // `before` is the error count Require took before loading: with 2 then and 4 now, errors_[2]
    // is the first new one.
    if (errors_.size() > before) throw errors_[before];
    const AssetPathResult normalised = NormaliseAssetPath(path);
    if (!normalised.Ok()) throw AssetError("", "", normalised.error);
    // Reached when the slot had already failed, since Acquire then returns null without reporting
    // again.
    throw AssetError(DisplayAssetPath(normalised.path), "", "has errors (reported when it was first loaded)");
}

} // namespace engine
