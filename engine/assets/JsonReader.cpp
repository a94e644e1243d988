/*
 * Holds the non-template half of JsonReader and the number conversions behind JsonCodec. While a
 * record's Fields runs, Visit records each name in seen_ and each failure in failed_; Check
 * consults failed_ to stay quiet about fields already reported, and Finish compares the object's
 * keys with seen_ and accepted_. Errors go to the shared ReadContext rather than being thrown, so
 * one load can report several.
 */
#include "engine/assets/JsonReader.h"

#include "engine/assets/DesignerRanges.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace engine {

// Both arguments are kept as references and must outlive the reader.
JsonReader::JsonReader(const Json& object, ReadContext& context)
    : object_(object)
    , context_(context)
{
}

bool JsonReader::Failed(std::string_view name) const
{
    return std::find(failed_.begin(), failed_.end(), name) != failed_.end();
}

void JsonReader::Check(bool ok, std::string_view rule)
{
    if (ok) return;
    // No field visited yet, so the rule is reported at the record itself.
    if (last_.empty()) {
        context_.Error(std::string(rule));
        return;
    }
    Check(last_, ok, rule);
}

void JsonReader::Check(std::string_view field, bool ok, std::string_view rule)
{
    // A field that failed to read may still hold its default, so judging it would mislead.
    // Recording the failure below also limits a field to one error from Check, however many rules
    // it breaks.
    if (ok || Failed(field)) return;
    context_.ErrorAt(context_.Pointer() + PointerSegment(field), std::string(rule));
    failed_.emplace_back(field);
}

// Accepted keys pass Finish but are not listed among the known fields.
void JsonReader::Accept(std::string_view key) { accepted_.emplace_back(key); }

// Looking a key up does not claim it: Finish still reports it unless it is visited or accepted.
bool JsonReader::Has(std::string_view key) const { return object_.contains(std::string(key)); }

void JsonReader::Finish()
{
    // Relies on Fields having run, since seen_ holds only visited names. With Count and Interval
    // visited, a key "Cout" gives "unknown field (known fields: Count, Interval)".
    for (const auto& [key, value] : object_.items()) {
        const bool known = std::find(seen_.begin(), seen_.end(), key) != seen_.end() ||
                           std::find(accepted_.begin(), accepted_.end(), key) != accepted_.end();
        if (known) continue;
        std::string reason = "unknown field";
        if (!seen_.empty()) {
            reason += " (known fields: ";
            for (std::size_t i = 0; i < seen_.size(); ++i) {
                if (i) reason += ", ";
                reason += seen_[i];
            }
            reason += ")";
        }
        context_.ErrorAt(context_.Pointer() + PointerSegment(key), std::move(reason));
    }
}

namespace detail {

bool ReadFloat(const Json& json, double& out, ReadContext& context)
{
    if (json.is_number()) {
        // Written before the range test, so `out` can hold a refused number; callers must use it
        // only when the result is true, as JsonCodec does.
        out = json.get<double>();
        // The designer ranges' first row: no finite number beyond it, in any field.
        if (std::fabs(out) > Ranges::kMaxMagnitude) {
            context.Error("must be between -" + FormatNumber(Ranges::kMaxMagnitude) + " and " +
                          FormatNumber(Ranges::kMaxMagnitude) + " (or \"inf\", \"-inf\" where allowed), got " +
                          json.dump());
            return false;
        }
        return true;
    }
    if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        if (text == "inf") {
            out = std::numeric_limits<double>::infinity();
            return true;
        }
        if (text == "-inf") {
            out = -std::numeric_limits<double>::infinity();
            return true;
        }
    }
    context.Error(Expected("a number (or \"inf\", \"-inf\")", json));
    return false;
}

bool ReadInteger(const Json& json, long long min, unsigned long long max, long long& out, ReadContext& context)
{
    // The result travels in a long long, so a 64-bit unsigned field is capped at the signed
    // maximum. `min` must not be above 0, because the unsigned branch compares with `top` alone.
    // For an 8-bit unsigned field, 300 exceeds 255 and is reported as outside 0 to 255.
    const unsigned long long top = std::min<unsigned long long>(max, std::numeric_limits<long long>::max());
    bool inRange = false;
    bool isInteger = false;
    long long value = 0;
    // Tested first because is_number_integer is also true for unsigned values.
    if (json.is_number_unsigned()) {
        isInteger = true;
        const std::uint64_t u = json.get<std::uint64_t>();
        inRange = u <= top;
        value = inRange ? static_cast<long long>(u) : 0;
    } else if (json.is_number_integer()) {
        isInteger = true;
        value = json.get<std::int64_t>();
        // Negative values skip the cast, which would turn -1 into a huge unsigned number and fail
        // the test.
        inRange = value >= min && (value < 0 || static_cast<unsigned long long>(value) <= top);
    } else if (json.is_number_float()) {
        const double d = json.get<double>();
        // 3.0 is an integer written the long way; 2.5 is not.
        if (std::isfinite(d) && std::floor(d) == d) {
            isInteger = true;
            inRange = d >= static_cast<double>(min) && d <= static_cast<double>(top);
            value = inRange ? static_cast<long long>(d) : 0;
        }
    }
    if (!isInteger) {
        context.Error(Expected("an integer", json));
        return false;
    }
    if (!inRange) {
        context.Error(Expected("an integer from " + std::to_string(min) + " to " + std::to_string(top), json));
        return false;
    }
    out = value;
    return true;
}

Json WriteFloat(double value)
{
    // JSON has no infinity literal; these strings are the ones ReadFloat accepts.
    if (std::isinf(value)) return value > 0 ? Json("inf") : Json("-inf");
    return Json(value);
}

std::string FormatNumber(double value)
{
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (std::isnan(value)) return "nan";
    if (std::floor(value) == value && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
    char buffer[64] = {};
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<float>(value));
    // The float text is used only if the value is exactly a float: 0.1f widened to double prints
    // as 0.1, not 0.10000000149011612. Other values use the double's own text.
    if (ec != std::errc() || static_cast<double>(static_cast<float>(value)) != value) return Json(value).dump();
    return std::string(buffer, end);
}

Json WriteFloat(float value)
{
    if (std::isinf(value)) return value > 0 ? Json("inf") : Json("-inf");
    if (std::isnan(value)) return Json(nullptr);
    char buffer[64] = {};
    // One byte is kept back for the terminator strtod needs. 0.1f becomes "0.1", then the double
    // 0.1, so the file shows 0.1.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value);
    if (ec != std::errc()) return Json(static_cast<double>(value));
    *end = '\0';
    // The double nearest that text prints as the same short text.
    return Json(std::strtod(buffer, nullptr));
}

} // namespace detail
} // namespace engine
