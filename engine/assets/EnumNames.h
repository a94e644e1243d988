#pragma once

// Names for an enum, so designer files can say "Circle" instead of 0.
// Next to the enum, in the same namespace:
//     enum class Shape { Circle, Box, Star };
//     ENGINE_ENUM_NAMES(Shape, Circle, Box, Star)
// For an enum declared inside a class, put `friend` in front of the macro.
// Every enumerator that data may name must be listed; numbers are accepted
// too, but only for listed values.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class E>
class EnumTable {
public:
    // `names` is the stringised enumerator list: "Circle, Box, Star".
    EnumTable(std::string_view names, std::initializer_list<E> values)
    {
        std::size_t start = 0;
        for (const E value : values) {
            std::size_t end = names.find(',', start);
            if (end == std::string_view::npos) end = names.size();
            entries_.emplace_back(value, Trim(names.substr(start, end - start)));
            start = end + 1;
        }
    }

    const std::vector<std::pair<E, std::string>>& Entries() const { return entries_; }

    std::optional<E> FromName(std::string_view name) const
    {
        for (const auto& [value, text] : entries_)
            if (text == name) return value;
        return std::nullopt;
    }

    std::optional<E> FromNumber(long long number) const
    {
        for (const auto& [value, text] : entries_)
            if (static_cast<long long>(value) == number) return value;
        return std::nullopt;
    }

    // Empty when the value has no name.
    std::string_view Name(E value) const
    {
        for (const auto& [v, text] : entries_)
            if (v == value) return text;
        return {};
    }

    // "Circle, Box, Star" for error messages.
    std::string NameList() const
    {
        std::string out;
        for (const auto& entry : entries_) {
            if (!out.empty()) out += ", ";
            out += entry.second;
        }
        return out;
    }

private:
    static std::string Trim(std::string_view text)
    {
        while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\t')) text.remove_prefix(1);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\t')) text.remove_suffix(1);
        return std::string(text);
    }

    std::vector<std::pair<E, std::string>> entries_;
};

// True for enums that declared their names with ENGINE_ENUM_NAMES (found by ADL).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EngineEnumTable(e) } -> std::same_as<const EnumTable<E>&>;
};

template <NamedEnum E>
const EnumTable<E>& EnumNames()
{
    return EngineEnumTable(E{});
}

} // namespace engine

#define ENGINE_ENUM_NAMES(EnumType, ...)                                                           \
    inline const ::engine::EnumTable<EnumType>& EngineEnumTable(EnumType)                          \
    {                                                                                              \
        using enum EnumType;                                                                       \
        static const ::engine::EnumTable<EnumType> table(#__VA_ARGS__, {__VA_ARGS__});              \
        return table;                                                                              \
    }
