/*
 * Translates a set of effect flags between designer JSON and the enum. One table of names and
 * flags drives the lookup, the mask of legal bits, the error texts and the order of written names.
 * Reading assigns its result only after the whole value has passed, so a refused value leaves the
 * caller's set unchanged.
 */
#include "game/Weapon/WeaponConditionalProperty.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

using game::PropertyEffectEnum;

// A new flag needs a row here and a higher count: without a row, its name and its bit are both
// refused on reading and it is left out on writing.
constexpr std::array<std::pair<std::string_view, PropertyEffectEnum>, 10> kFlags = {{
    {"ReplaceBullet", PropertyEffectEnum::ReplaceBullet},
    {"BulletColor", PropertyEffectEnum::BulletColor},
    {"TrailColor", PropertyEffectEnum::TrailColor},
    {"ReplaceExp", PropertyEffectEnum::ReplaceExp},
    {"BulletCount", PropertyEffectEnum::BulletCount},
    {"BulletSize", PropertyEffectEnum::BulletSize},
    {"BulletDmg", PropertyEffectEnum::BulletDmg},
    {"SubShooter", PropertyEffectEnum::SubShooter},
    {"BulletSpeed", PropertyEffectEnum::BulletSpeed},
    {"AttackSpeed", PropertyEffectEnum::AttackSpeed},
}};

std::string FlagList()
{
    std::string out;
    for (const auto& [name, flag] : kFlags) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

// The rows add up to 2046, so bit 1 stays outside the mask.
int AllFlags()
{
    int all = 0;
    for (const auto& entry : kFlags) all |= static_cast<int>(entry.second);
    return all;
}

} // namespace

namespace engine {

void JsonCodec<PropertyEffectEnum>::Read(const Json& json, PropertyEffectEnum& out, ReadContext& context)
{
    if (json.is_number_integer()) {
        const long long number = json.get<long long>();
        // Tested at full width, before the cast could cut off high bits. 6 passes as ReplaceBullet
        // with BulletColor, 0 passes as None, and 7 is refused for its bit 1.
        if (number < 0 || (number & ~static_cast<long long>(AllFlags())) != 0) {
            context.Error("not a sum of effect flags: " + json.dump() + " (the flags are 2, 4, 8, ... 1024)");
            return;
        }
        out = static_cast<PropertyEffectEnum>(number);
        return;
    }
    if (!json.is_array()) {
        context.Error(Expected("a list of effect names (" + FlagList() + ") or their flags' sum", json));
        return;
    }
    // Names are OR-ed in, so a repeated name changes nothing and an empty list gives None.
    int flags = 0;
    for (const Json& entry : json) {
        bool known = false;
        if (entry.is_string()) {
            const std::string text = entry.get<std::string>();
            for (const auto& [name, flag] : kFlags) {
                if (name == text) {
                    flags |= static_cast<int>(flag);
                    known = true;
                }
            }
        }
        if (!known) {
            context.Error(Expected("an effect name (one of " + FlagList() + ")", entry));
            return;
        }
    }
    out = static_cast<PropertyEffectEnum>(flags);
}

Json JsonCodec<PropertyEffectEnum>::Write(const PropertyEffectEnum& value, WriteContext&)
{
    Json list = Json::array();
    // Names come out in table order, whatever order was read; None becomes an empty list, which
    // reads back as None.
    for (const auto& [name, flag] : kFlags) {
        if (game::HasFlag(value, flag)) list.push_back(std::string(name));
    }
    return list;
}

} // namespace engine
