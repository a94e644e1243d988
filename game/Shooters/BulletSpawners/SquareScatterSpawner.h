#pragma once

// The scatter both DistanceScatterSpawner and RoundScatterSpawner fire: the
// bullets over a square of half side MaxDistance about the spawn point of the
// burst's start, each then turned by its kind's rule.
// With ShootInterval 0 the whole burst is made at once.

#include <memory>

#include "game/Shooters/BulletSpawners/BulletSpawner.h"

namespace game {

class SquareScatterSpawner : public BulletSpawner {
public:
    float MaxDistance = 0.0f;
    float ShootInterval = 0.0f;

    Routine StartSpawnIE(Shooter& weaponinstance) const final;

    template <class V>
    void Fields(V& v)
    {
        BulletSpawner::Fields(v);
        v("MaxDistance", MaxDistance, Finite());
        v("ShootInterval", ShootInterval, FiniteAtLeastZero());
    }

protected:
    // How a kind turns a bullet once it stands on its scattered place; null leaves it as it was made.
    using TurnRule = void (*)(GameObject& bullet);

    explicit SquareScatterSpawner(TurnRule turn) : turn_(turn) {}
    SquareScatterSpawner(const SquareScatterSpawner&) = default;
    SquareScatterSpawner& operator=(const SquareScatterSpawner&) = default;

private:
    static Routine Burst(SquareScatterSpawner self, std::shared_ptr<Shooter> shooter);

    TurnRule turn_ = nullptr;
};

} // namespace game
