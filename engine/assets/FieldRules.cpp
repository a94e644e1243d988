/*
 * Words each rule as the first part of an error message; JsonReader::ApplyValueRule adds ", got "
 * and the value once Holds has failed.
 */
#include "engine/assets/FieldRules.h"

#include "engine/assets/JsonReader.h"

namespace engine {

std::string ValueRule::Text() const
{
    const char* symbol = ">=";
    switch (op) {
    case Op::AtLeast: symbol = ">="; break;
    case Op::Above: symbol = ">"; break;
    case Op::AtMost: symbol = "<="; break;
    case Op::Below: symbol = "<"; break;
    case Op::NotEqual: symbol = "!="; break;
    }
    // NotEqual returns before its symbol is used: NotZero gives "must not be 0", while Above(0)
    // gives "must be > 0".
    if (op == Op::NotEqual) return "must not be " + detail::FormatNumber(bound);
    return std::string("must be ") + symbol + " " + detail::FormatNumber(bound);
}

std::string RangeRule::Text() const
{
    if (minExclusive) return "must be > " + detail::FormatNumber(min) + " and at most " + detail::FormatNumber(max);
    return "must be between " + detail::FormatNumber(min) + " and " + detail::FormatNumber(max);
}

} // namespace engine
