#pragma once

// Rules a field's value must obey, stated where the field is declared:
//     v("Count", Count, AtLeast(0));
//     v("Interval", Interval, Above(0));
//     v("DragMultiplier", DragMultiplier, NotZero);
//     v("Weights", Weights, AtLeast(0));            // every element of a list
//     v("Range", Range, Rule([](const Vector2& r) { return r.x <= r.y; }, "min must not exceed max"));
// The loader checks them after reading (a value left at its default is checked
// too) and reports "must be > 0, got -1" at the field. Every other visitor
// ignores extra arguments, so rules cost nothing outside loading.

#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

struct ValueRule {
    enum class Op { AtLeast, Above, AtMost, Below, NotEqual };
    Op op = Op::AtLeast;
    double bound = 0.0;

    constexpr bool Holds(double value) const
    {
        switch (op) {
        case Op::AtLeast: return value >= bound;
        case Op::Above: return value > bound;
        case Op::AtMost: return value <= bound;
        case Op::Below: return value < bound;
        case Op::NotEqual: return value != bound;
        }
        return false;
    }

    // "must be > 0"
    std::string Text() const;
};

constexpr ValueRule AtLeast(double bound) { return {ValueRule::Op::AtLeast, bound}; }
constexpr ValueRule Above(double bound) { return {ValueRule::Op::Above, bound}; }
constexpr ValueRule AtMost(double bound) { return {ValueRule::Op::AtMost, bound}; }
constexpr ValueRule Below(double bound) { return {ValueRule::Op::Below, bound}; }
constexpr ValueRule NotEqualTo(double bound) { return {ValueRule::Op::NotEqual, bound}; }
inline constexpr ValueRule NotZero{ValueRule::Op::NotEqual, 0.0};

// A closed range of finite values, optionally open at its low end:
//     v("EndPercentage", EndPercentage, Within(0, 1));
// Reported as "must be between 0 and 1, got 2" (or "must be > 0 and at most 3600").
// The game's named ranges are in DesignerRanges.h: use those.
struct RangeRule {
    double min = 0.0;
    double max = 0.0;
    bool minExclusive = false;

    constexpr bool Holds(double value) const
    {
        // NaN and infinities fail both comparisons or the upper one.
        return (minExclusive ? value > min : value >= min) && value <= max;
    }

    std::string Text() const;
};

constexpr RangeRule Within(double min, double max) { return {min, max, false}; }
constexpr RangeRule AboveAndAtMost(double min, double max) { return {min, max, true}; }

template <class Pred>
struct CustomRule {
    Pred pred;
    std::string_view message;
};

// `message` must outlive the load (a string literal).
template <class Pred>
CustomRule<Pred> Rule(Pred pred, std::string_view message)
{
    return CustomRule<Pred>{std::move(pred), message};
}

template <class T>
struct IsCustomRule : std::false_type {};
template <class P>
struct IsCustomRule<CustomRule<P>> : std::true_type {};

} // namespace engine
