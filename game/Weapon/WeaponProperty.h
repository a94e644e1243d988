#pragma once

// One weapon property record. Three uses: a rolled random property of a
// weapon; the blank record every run-time shooter owns and hands to each of its
// bullets' damage carriers; and the record a designer fills in on a bullet
// template, whose ExpEffect is the explosion made at each hit. Only the value
// field of the record's current kind means anything; rolling again does not
// clear the values of earlier kinds.

#include <string>
#include <utility>

#include "engine/assets/Serialize.h"
#include "game/Common.h"

namespace game {

class WeaponProperty {
public:
    enum class PropertyLevel { Ordinary = 0, advanced = 1, legendary = 2 };
    friend ENGINE_ENUM_NAMES(PropertyLevel, Ordinary, advanced, legendary)

    enum class PropertyType { Null = 0, AttackUp = 1, HitRecover = 2, AttackSpeed = 3, AddBulletCount = 4, AddBulletSpeed = 5 };
    friend ENGINE_ENUM_NAMES(PropertyType, Null, AttackUp, HitRecover, AttackSpeed, AddBulletCount, AddBulletSpeed)

    PropertyLevel Lv = PropertyLevel::Ordinary;
    PropertyType type = PropertyType::Null;
    // Damage bonus as a fraction (0.2 = +20 %), kind AttackUp.
    float AttackUpMultiplier = 0.0f;
    // Life-steal share added, kind HitRecover.
    float HitRecovertMultiplier = 0.0f;
    // Cool-down reduction as a fraction, kind AttackSpeed.
    float AttackCDSub = 0.0f;
    // Extra bullets per burst, kind AddBulletCount.
    int AddBulletCount = 0;
    // Bullet speed added, kind AddBulletSpeed.
    float BulletSpeed = 0.0f;
    // On a bullet template's record: the explosion made at each hit. Empty on rolled records.
    TemplateRef ExpEffect;
    TemplateRef OnDestroyEffect;
    float BounceByTimeInterval = 0.3f;

    // Rolls this record in place: level, kind and value.
    void GetRandomProperty();
    // The text the weapon card shows ("攻击力 +15%").
    std::string GetPropertyDesc() const;
    // Each sets the kind and draws its value from the range table.
    void RandAttackUp();
    void RandHitRecover();
    void RandAttackSpeed();
    void RandBulletCount();
    void RandBulletSpeedUp();
    // (minimum, maximum) of property id `ID` in the range table.
    static std::pair<float, float> ReadWeaponPropertyRangeFile(int ID);

    // The limits are those a designer may type in; rolled values are not limited.
    template <class V>
    void Fields(V& v)
    {
        v("Lv", Lv);
        v("type", type);
        v("AttackUpMultiplier", AttackUpMultiplier);
        v("HitRecovertMultiplier", HitRecovertMultiplier, AtLeast(0), AtMost(1));
        v("AttackCDSub", AttackCDSub, AtLeast(0), AtMost(1));
        v("AddBulletCount", AddBulletCount, AtLeast(0), AtMost(5));
        v("BulletSpeed", BulletSpeed);
        v("ExpEffect", ExpEffect);
        v("OnDestroyEffect", OnDestroyEffect);
        v("BounceByTimeInterval", BounceByTimeInterval);
    }
};

} // namespace game
