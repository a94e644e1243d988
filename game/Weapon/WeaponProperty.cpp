/*
 * Rolls one weapon property and words it for display. A roll picks a level by weight, then a kind
 * from that level's pool, and hands over to the Rand method of that kind, which sets the kind and
 * draws the value between the bounds in its row of the range table. Without a configuration the
 * record keeps what it held; without a pool the kind becomes Null and no value is drawn. The
 * description reads only the field of the current kind, so leftovers from earlier rolls stay
 * hidden.
 */
#include "game/Weapon/WeaponProperty.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "game/Utils/RandomUtils.h"
#include "game/Utils/ReadFile.h"
#include "game/Weapon/WeaponPropertyConfig.h"

namespace game {

namespace {

constexpr const char* kRangeTable = "WeaponPropertyRange.csv";

// "{0:N0}": no decimals (halves away from zero), "," between groups of three
// digits, whatever the machine's locale.
std::string WholeNumberText(float value)
{
    // Infinity and NaN have no whole-number form and their cast to an integer below would be
    // undefined, so they are returned as to_chars spells them.
    if (!std::isfinite(value)) {
        char buffer[32] = {};
        const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
        return std::string(buffer, result.ptr);
    }
    const double rounded = std::round(static_cast<double>(value));
    // Taken after rounding, so -0.4 becomes -0.0, which is not below zero, and prints as 0.
    const bool negative = rounded < 0.0;
    std::uint64_t magnitude = static_cast<std::uint64_t>(std::fabs(rounded));
    std::string digits = std::to_string(magnitude);
    std::string grouped;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in wherever the count of digits left is a multiple of three: 1234567 has n
        // = 7, so commas precede i = 1 and i = 4, giving 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return negative && magnitude != 0 ? "-" + grouped : grouped;
}

// A float's shortest text that reads back to it ("1.5", "2").
std::string FloatText(float value)
{
    char buffer[32] = {};
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating zero, so the end comes from result.ptr.
    return std::string(buffer, result.ptr);
}

} // namespace

void WeaponProperty::GetRandomProperty()
{
    const WeaponPropertyConfig* const config = Resources::Load<WeaponPropertyConfig>(WeaponPropertyConfig::kResourcePath);
    if (config == nullptr) {
        Log::Info("NoWeaponConfig.");
        return;
    }
    Lv = RandomUtils::GetWeightedObj(config->LvRandomDatas);
    const WeaponPropertyLvPool* const pool = config->Pool(Lv);
    type = pool != nullptr ? pool->GetRandomPropertyType() : PropertyType::Null;
    switch (type) {
    case PropertyType::AttackUp: RandAttackUp(); break;
    case PropertyType::HitRecover: RandHitRecover(); break;
    case PropertyType::AttackSpeed: RandAttackSpeed(); break;
    case PropertyType::AddBulletCount: RandBulletCount(); break;
    case PropertyType::AddBulletSpeed: RandBulletSpeedUp(); break;
    case PropertyType::Null: break;
    }
}

std::string WeaponProperty::GetPropertyDesc() const
{
    switch (type) {
    case PropertyType::AttackUp: return "攻击力 +" + WholeNumberText(AttackUpMultiplier * 100.0f) + "%";
    case PropertyType::HitRecover: return "吸血 +" + WholeNumberText(HitRecovertMultiplier * 100.0f) + "%";
    case PropertyType::AttackSpeed: return "攻击间隔 -" + WholeNumberText(AttackCDSub * 100.0f) + "%";
    case PropertyType::AddBulletCount: return "子弹数量 +" + std::to_string(AddBulletCount);
    case PropertyType::AddBulletSpeed: return "子弹速度 +" + FloatText(BulletSpeed);
    case PropertyType::Null: break;
    }
    // Reached for Null and for a number outside the enumeration; a kind without a name shows as
    // its digits.
    const std::string_view name = EnumNames<PropertyType>().Name(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

void WeaponProperty::RandAttackUp()
{
    type = PropertyType::AttackUp;
    const auto [min, max] = ReadWeaponPropertyRangeFile(1);
    AttackUpMultiplier = Random::Range(min, max);
}

void WeaponProperty::RandHitRecover()
{
    type = PropertyType::HitRecover;
    const auto [min, max] = ReadWeaponPropertyRangeFile(2);
    HitRecovertMultiplier = Random::Range(min, max);
}

void WeaponProperty::RandAttackSpeed()
{
    type = PropertyType::AttackSpeed;
    const auto [min, max] = ReadWeaponPropertyRangeFile(3);
    AttackCDSub = Random::Range(min, max);
}

void WeaponProperty::RandBulletCount()
{
    type = PropertyType::AddBulletCount;
    const auto [min, max] = ReadWeaponPropertyRangeFile(4);
    // Whole bullets from trunc(min) up to, not including, trunc(max).
    AddBulletCount = Random::Range(static_cast<int>(min), static_cast<int>(max));
}

void WeaponProperty::RandBulletSpeedUp()
{
    type = PropertyType::AddBulletSpeed;
    // Id 6: the table's fifth data row is never read.
    const auto [min, max] = ReadWeaponPropertyRangeFile(6);
    BulletSpeed = Random::Range(min, max);
}

std::pair<float, float> WeaponProperty::ReadWeaponPropertyRangeFile(int ID)
{
    // Ids count from 1 and rows from 0, so id 4 reads row 3; columns 2 and 3 hold the bounds. The
    // table is requested again on each call.
    const DataTable table = ReadFile::OpenCSV(kRangeTable);
    return {table.CellFloat(ID - 1, 2), table.CellFloat(ID - 1, 3)};
}

} // namespace game
