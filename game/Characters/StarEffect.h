#pragma once

// The bonus of one star count: shorter cool-downs and more damage for every
// weapon the player holds, and more speed for the player. It acts only through
// chains: AddEffect puts its three functions on the cool-down chain and the
// shooter's damage chain of each filled weapon slot and on the player mover's
// speed chain, RemoveEffect takes them off those same chains again.
//
// In data, one entry per count (entry n - 1 belongs to count n):
//     "starEffects": [ { "AttackSpeedUp": 0.05, "DmgUp": 0.05, "SpeedUp": 0.1 }, ... ]

#include <memory>
#include <vector>

#include "engine/assets/Serialize.h"
#include "engine/core/Ref.h"
#include "game/Common.h"
#include "game/Utils/Processer.h"

namespace game {

class CharacterMover;
class Weapon;

struct StarEffect {
    // Cool-downs are divided by 1 + AttackSpeedUp.
    float AttackSpeedUp = 0.0f;
    // Damage is multiplied by 1 + DmgUp.
    float DmgUp = 0.0f;
    // Added to the player's speed.
    float SpeedUp = 0.0f;

    // Joins the chains of the current player's weapons and mover; nothing
    // without a player.
    void AddEffect();
    // Leaves every chain AddEffect joined (those that still exist).
    void RemoveEffect();
    // True while some chain holds this effect's functions.
    bool Applied() const { return applied_.any; }

    // The chain functions.
    float AddAttackSpeed(float value);
    // (1 + DmgUp) * value in single precision, halves to the even neighbour.
    int AttackUp(int value);
    float AddSpeed(float value);

    template <class V>
    void Fields(V& v)
    {
        v("AttackSpeedUp", AttackSpeedUp, Above(-1));
        v("DmgUp", DmgUp);
        v("SpeedUp", SpeedUp);
    }

private:
    // The chains joined, held weakly: a weapon or mover may go first. A copied
    // record (the player template's copy) has joined nothing.
    struct Joined {
        Joined() = default;
        Joined(const Joined&) {}
        Joined& operator=(const Joined&) { return *this; }
        void Clear()
        {
            weapons.clear();
            damage.clear();
            mover.Reset();
            any = false;
        }
        std::vector<std::weak_ptr<Weapon>> weapons;
        std::vector<std::weak_ptr<Processer<int>>> damage;
        Ref<CharacterMover> mover;
        bool any = false;
    };
    Joined applied_;
};

} // namespace game
