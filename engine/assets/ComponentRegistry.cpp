/*
 * Keeps the process-wide table of component kinds that data can name, searched by name or by C++
 * type. Registration goes through Add, which keeps names unique, and the lookups scan the same
 * table in registration order.
 */
#include "engine/assets/ComponentRegistry.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace engine {
namespace {

// Built on first use, because registrations run during static initialisation, when a
// namespace-scope table might not exist yet.
std::vector<ComponentKind>& Table()
{
    static std::vector<ComponentKind> table;
    return table;
}

} // namespace

bool ComponentRegistry::Add(ComponentKind kind)
{
    if (const ComponentKind* existing = Find(kind.name)) {
        // Repeating the same name and type is ignored silently; only a clash between different
        // types is logged.
        if (existing->type != kind.type)
            Log::Error("two components are registered as \"{}\"; the second is ignored", kind.name);
        return false;
    }
    // Growing the vector can move its entries, so a pointer from Find holds only until the next
    // Add.
    Table().push_back(std::move(kind));
    return true;
}

const ComponentKind* ComponentRegistry::Find(std::string_view name)
{
    for (const ComponentKind& kind : Table())
        if (kind.name == name) return &kind;
    return nullptr;
}

// A type registered under two names yields the one registered first.
const ComponentKind* ComponentRegistry::Find(std::type_index type)
{
    for (const ComponentKind& kind : Table())
        if (kind.type == type) return &kind;
    return nullptr;
}

std::string ComponentRegistry::NameList()
{
    std::vector<std::string_view> names;
    for (const ComponentKind& kind : Table()) names.push_back(kind.name);
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string_view name : names) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

namespace detail {
std::string_view UnqualifiedName(std::string_view name)
{
    const std::size_t cut = name.rfind("::");
    return cut == std::string_view::npos ? name : name.substr(cut + 2);
}
} // namespace detail

} // namespace engine
