#pragma once

// Loading side of field reflection. A serialisable type declares its fields once:
//
//     struct RingSpawner {
//         int Count = 8;
//         float Interval = 0.5f;
//         template <class V> void Fields(V& v)
//         {
//             v("Count", Count);        v.Check(Count >= 0, "must be >= 0");
//             v("Interval", Interval);  v.Check(Interval > 0, "must be > 0");
//         }
//     };
//
// JsonReader visits those fields against one JSON object: a field the file
// leaves out keeps its default (unless visited with `Required`), a key the type
// does not declare is an error, and so is a value of the wrong type. `Check`
// states a rule about the field visited just before it. Every visitor (reader,
// writer, the object copier) accepts the same calls, so Fields is written once.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldRules.h"
#include "engine/assets/ReadContext.h"

namespace engine {

class JsonReader;
class JsonWriter;
class WriteContext;

// Conversion of one field type from and to JSON. Specialised for every supported
// type; the primary handles scalars, enums, strings and records.
template <class T, class Enable = void>
struct JsonCodec;

// A record: a type that declares its fields.
template <class T>
concept HasFields = requires(T& value, JsonReader& reader) { value.Fields(reader); };

class JsonReader {
public:
    static constexpr bool IsLoading = true;

    // `object` must be a JSON object.
    JsonReader(const Json& object, ReadContext& context);

    // Extra arguments: `Required` (a missing field is an error) and rules from FieldRules.h.
    template <class T, class... Options>
    JsonReader& operator()(std::string_view name, T& field, const Options&... options)
    {
        constexpr bool required = (std::is_same_v<Options, RequiredField> || ...);
        if (Visit(name, field, required)) (ApplyOption(name, field, options), ...);
        return *this;
    }

    // A rule on the field visited last: `v("Count", Count); v.Check(Count >= 0, "must be >= 0");`
    // Silent when that field already failed to read.
    void Check(bool ok, std::string_view rule);
    // A rule reported at a named field (for rules that involve several fields).
    void Check(std::string_view field, bool ok, std::string_view rule);

    // Marks a key as handled by the caller ("type", "name"), so it is not reported as unknown.
    void Accept(std::string_view key);
    bool Has(std::string_view key) const;
    const Json& Object() const { return object_; }
    ReadContext& Context() { return context_; }

    // Reports every key no field claimed. Called once, after Fields.
    void Finish();

private:
    // False when the field failed to read.
    template <class T>
    bool Visit(std::string_view name, T& field, bool required);

    template <class T, class Option>
    void ApplyOption(std::string_view name, const T& field, const Option& option);
    template <class T, class R>
    void ApplyValueRule(const T& value, const R& rule);

    bool Failed(std::string_view name) const;

    const Json& object_;
    ReadContext& context_;
    std::vector<std::string> seen_;
    std::vector<std::string> accepted_;
    std::vector<std::string> failed_;
    std::string last_;
};

// Reads a whole record from `json` (must be an object). `accepted` keys are allowed
// besides the declared fields (e.g. "type" for a polymorphic kind).
template <class T>
void ReadRecord(const Json& json, T& out, ReadContext& context, std::initializer_list<std::string_view> accepted = {})
{
    if (!json.is_object()) {
        context.Error(Expected("an object", json));
        return;
    }
    JsonReader reader(json, context);
    for (const std::string_view key : accepted) reader.Accept(key);
    out.Fields(reader);
    reader.Finish();
}

// Reads any supported value at the context's current pointer.
template <class T>
void ReadJson(const Json& json, T& out, ReadContext& context)
{
    JsonCodec<T>::Read(json, out, context);
}

namespace detail {

template <class>
inline constexpr bool AlwaysFalse = false;

bool ReadFloat(const Json& json, double& out, ReadContext& context);
bool ReadInteger(const Json& json, long long min, unsigned long long max, long long& out, ReadContext& context);
Json WriteFloat(double value);
// Numbers in messages: 3 for 3.0, shortest text otherwise, inf / -inf.
std::string FormatNumber(double value);
// The shortest text that reads back to the same float (0.1f is written 0.1).
Json WriteFloat(float value);

template <class E>
void ReadEnum(const Json& json, E& out, ReadContext& context)
{
    using U = std::underlying_type_t<E>;
    if constexpr (NamedEnum<E>) {
        const EnumTable<E>& table = EnumNames<E>();
        if (json.is_string()) {
            const std::string& name = json.get_ref<const std::string&>();
            if (const auto value = table.FromName(name)) {
                out = *value;
                return;
            }
            context.Error("unknown value " + json.dump() + " for " + ReadableTypeName<E>() + " (one of " +
                          table.NameList() + ")");
            return;
        }
        if (json.is_number()) {
            long long number = 0;
            if (!ReadInteger(json, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(),
                             number, context))
                return;
            if (const auto value = table.FromNumber(number)) {
                out = *value;
                return;
            }
            context.Error("no " + ReadableTypeName<E>() + " has the number " + std::to_string(number) + " (one of " +
                          table.NameList() + ")");
            return;
        }
        context.Error(Expected("the name of a " + ReadableTypeName<E>() + " (one of " + table.NameList() + ")", json));
    } else {
        long long number = 0;
        if (ReadInteger(json, static_cast<long long>(std::numeric_limits<U>::min()),
                        static_cast<unsigned long long>(std::numeric_limits<U>::max()), number, context))
            out = static_cast<E>(number);
    }
}

} // namespace detail

template <class T, class Enable>
struct JsonCodec {
    static void Read(const Json& json, T& out, ReadContext& context)
    {
        if constexpr (std::is_same_v<T, bool>) {
            if (json.is_boolean()) out = json.get<bool>();
            else context.Error(Expected("true or false", json));
        } else if constexpr (std::is_integral_v<T>) {
            long long value = 0;
            if (detail::ReadInteger(json, static_cast<long long>(std::numeric_limits<T>::min()),
                                    static_cast<unsigned long long>(std::numeric_limits<T>::max()), value, context))
                out = static_cast<T>(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            double value = 0;
            if (!detail::ReadFloat(json, value, context)) return;
            if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
                context.Error("number out of range: " + json.dump());
                return;
            }
            out = static_cast<T>(value);
        } else if constexpr (std::is_enum_v<T>) {
            detail::ReadEnum(json, out, context);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (json.is_string()) out = json.get<std::string>();
            else context.Error(Expected("a string", json));
        } else if constexpr (HasFields<T>) {
            ReadRecord(json, out, context);
        } else {
            static_assert(detail::AlwaysFalse<T>,
                          "this field type cannot be read from JSON: give it Fields(), or include "
                          "engine/assets/Serialize.h for the engine's field types");
        }
    }

    static Json Write(const T& value, WriteContext& context);
};

template <class T>
bool JsonReader::Visit(std::string_view name, T& field, bool required)
{
    seen_.emplace_back(name);
    last_ = std::string(name);
    const auto it = object_.find(seen_.back());
    ReadContext::Scope scope(context_, name);
    if (it == object_.end()) {
        if (!required) return true;
        context_.Error("missing required field");
        failed_.emplace_back(name);
        return false;
    }
    const std::size_t before = context_.ErrorCount();
    JsonCodec<T>::Read(*it, field, context_);
    if (context_.ErrorCount() == before) return true;
    failed_.emplace_back(name);
    return false;
}

template <class T, class Option>
void JsonReader::ApplyOption(std::string_view name, const T& field, const Option& option)
{
    if constexpr (std::is_same_v<Option, RequiredField>) {
        return;
    } else if constexpr (std::is_same_v<Option, ValueRule> || std::is_same_v<Option, RangeRule>) {
        ReadContext::Scope scope(context_, name);
        const std::size_t before = context_.ErrorCount();
        ApplyValueRule(field, option);
        if (context_.ErrorCount() != before) failed_.emplace_back(name);
    } else if constexpr (IsCustomRule<Option>::value) {
        if (!option.pred(field)) Check(name, false, option.message);
    } else {
        static_assert(detail::AlwaysFalse<Option>, "unknown field option: use Required or a rule from FieldRules.h");
    }
}

template <class T, class R>
void JsonReader::ApplyValueRule(const T& value, const R& rule)
{
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (!rule.Holds(static_cast<double>(value)))
            context_.Error(rule.Text() + ", got " + detail::FormatNumber(static_cast<double>(value)));
    } else if constexpr (requires { value.x; value.y; value.z; }) {
        const float parts[] = {value.x, value.y, value.z};
        for (std::size_t i = 0; i < 3; ++i) {
            ReadContext::Scope scope(context_, i);
            ApplyValueRule(parts[i], rule);
        }
    } else if constexpr (requires { value.x; value.y; }) {
        const float parts[] = {value.x, value.y};
        for (std::size_t i = 0; i < 2; ++i) {
            ReadContext::Scope scope(context_, i);
            ApplyValueRule(parts[i], rule);
        }
    } else if constexpr (requires { value.size(); value[0]; } && !std::is_same_v<T, std::string>) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            ReadContext::Scope scope(context_, i);
            ApplyValueRule(value[i], rule);
        }
    } else {
        static_assert(detail::AlwaysFalse<T>, "AtLeast/Above/Within/... apply to numbers, vectors and lists of them");
    }
}

} // namespace engine
