#pragma once

// The player's attack, defence, maximum-health and speed bonuses, which the
// attribute pickups raise. They are never applied as stored stats: before the
// player's first frame the component puts its chain functions on the mover's
// speed chain and the health's damage-taken and maximum-health chains, and the
// weapon holder puts AddDmg on every weapon it adds, so each bonus is read at
// the moment the value is used.
//
// In a template: { "type": "PlayerAttributes", "Def": 1, "MaxHpUp": 0, "Speed": 0 }

#include <functional>

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "engine/math/Saturating.h"
#include "engine/observable/Observable.h"
#include "game/Common.h"
#include "game/Utils/Processer.h"

namespace game {

class PlayerAttributes : public Behaviour {
    ENGINE_COMPONENT(PlayerAttributes)

    PlayerAttributes() = default;
    // A copy takes the values; Dmg's listeners and the joined chains stay with the original.
    PlayerAttributes(const PlayerAttributes& other);
    PlayerAttributes& operator=(const PlayerAttributes&) = delete;

    // Attack bonus on the damage of every weapon added through PlayerWeapon::AddWeapon;
    // conditional weapon properties listen to it.
    ObservableInt Dmg{0};
    // Subtracted from every damage value the player takes.
    int Def = 0;
    // Added to the maximum health when the maximum is recomputed.
    int MaxHpUp = 0;
    // Added to the player's speed.
    float Speed = 0.0f;

    int maxHpUp() const { return MaxHpUp; }
    // Stores the bonus and recomputes the maximum health at once.
    void maxHpUp(int value);
    // The health component recomputes its maximum through its chain (where
    // AddMaxHp adds MaxHpUp); current health moves by the same difference.
    void ResetMaxHealth();

    // The chain functions.
    int DefEffect(int value) { return value - Def; }
    int AddDmg(int value) { return SaturatingAdd(value, Dmg.Value()); }
    int AddMaxHp(int value) { return SaturatingAdd(value, MaxHpUp); }
    float AddSpeed(float value) { return Speed + value; }

    // Start joins the object's CharacterMover and CharacterHealth with these.
    // A mover is required (an error line without one); health is optional.
    template <class Mover>
    void JoinSpeedChain(Mover* mover);
    template <class Health>
    void JoinHealthChains(Health* health);

    template <class V>
    void Fields(V& v)
    {
        v("Def", Def);
        v("MaxHpUp", MaxHpUp);
        v("Speed", Speed, Ranges::Speed);
    }

protected:
    void Start() override;
    // Leaves the chains it joined, so a mover or health that outlives these
    // attributes never calls them again.
    void OnDestroy() override;

private:
    // A chain held by value or through a shared_ptr.
    template <class P>
    static auto& Chain(P& chain)
    {
        if constexpr (requires { chain.get(); }) {
            return *chain;
        } else {
            return chain;
        }
    }

    std::function<void()> resetMaxHp_;
    // One per chain joined: takes this object's modifiers out of it again.
    std::vector<std::function<void()>> leave_;
};

template <class Mover>
void PlayerAttributes::JoinSpeedChain(Mover* mover)
{
    if (mover == nullptr) {
        Log::Error("PlayerAttributes on \"{}\": no CharacterMover on the object; the speed bonus is not applied",
                   gameObject().name);
        return;
    }
    const Delegate<float(float)> speed(this, &PlayerAttributes::AddSpeed);
    Chain(mover->SpeedProcessor).AddProcessor(speed);
    leave_.emplace_back([speed, target = Ref<Mover>(mover)] {
        if (Mover* const m = target.Get()) Chain(m->SpeedProcessor).RemoveProcessor(speed);
    });
}

template <class Health>
void PlayerAttributes::JoinHealthChains(Health* health)
{
    if (health == nullptr) return;
    const Delegate<int(int)> defence(this, &PlayerAttributes::DefEffect);
    const Delegate<int(int)> maxHp(this, &PlayerAttributes::AddMaxHp);
    Chain(health->DmgValueProcessor).AddProcessor(defence);
    Chain(health->MaxHpProcessor).AddProcessor(maxHp);
    leave_.emplace_back([defence, maxHp, target = Ref<Health>(health)] {
        if (Health* const h = target.Get()) {
            Chain(h->DmgValueProcessor).RemoveProcessor(defence);
            Chain(h->MaxHpProcessor).RemoveProcessor(maxHp);
        }
    });
    resetMaxHp_ = [target = Ref<Health>(health)] {
        if (Health* const h = target.Get()) h->ResetMaxHp();
    };
}

} // namespace game
