#pragma once

// One sub-shooter of a shooter configuration: every bullet made from that
// configuration carries a small shooter per record, firing the record's own
// configuration from the bullet when its trigger comes.

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/Serialize.h"
#include "game/Common.h"

namespace game {

class ShooterConfigBase;

// When a sub-shooter fires.
enum class SubShooterEnum {
    OnHit = 0,       // each time the bullet is about to damage a character
    Interval = 1,    // at once, then every Interval seconds
    Delay = 2,       // once, after Delay seconds
    DisInterval = 3, // every DisInterval world units travelled
    OnDestroy = 4,   // when the bullet self-destructs
};
ENGINE_ENUM_NAMES(SubShooterEnum, OnHit, Interval, Delay, DisInterval, OnDestroy)

// Tested at every trigger; a shot whose condition fails is lost.
enum class SubShooterCondition {
    Null = 0,       // always
    EnemyExist = 1, // only while an enemy is registered
};
ENGINE_ENUM_NAMES(SubShooterCondition, Null, EnemyExist)

struct SubShooterData {
    SubShooterEnum subShooterEnum = SubShooterEnum::OnHit;
    SubShooterCondition subShooterCondition = SubShooterCondition::Null;
    // How a conditional weapon property finds the record it replaces.
    int ID = 0;
    float Interval = 1.0f;
    float Delay = 0.0f;
    float DisInterval = 1.0f;
    float DmgMultiplier = 1.0f;
    // What the sub-shooter fires; a record without one is skipped.
    AssetRef<ShooterConfigBase> SubShooter;

    // The damage of a sub-shot: DmgMultiplier x value, halves to even, never below 1.
    int ProcessSubShooterDmg(int value) const;

    template <class V>
    void Fields(V& v)
    {
        v("subShooterEnum", subShooterEnum);
        v("subShooterCondition", subShooterCondition);
        v("ID", ID);
        // A zero period would fire every frame or every notice: refused.
        v("Interval", Interval, Ranges::Interval);
        v("Delay", Delay, Ranges::Delay);
        v("DisInterval", DisInterval, Above(0));
        v("DmgMultiplier", DmgMultiplier);
        v("SubShooter", SubShooter);
    }
};

} // namespace game
