#pragma once

// The designer fields the sector kinds and NearEnemySpawner begin with: an
// angle (the spread of a scatter, the spacing of a fan) and the wait after
// each bullet. The kinds with more fields visit these first.

#include "game/Shooters/BulletSpawners/BulletSpawner.h"

namespace game {

class BiasAngleSpawner : public BulletSpawner {
public:
    // Degrees: a scatter's spread either way of the aim, or a fan's spacing
    // (NearEnemySpawner keeps it for the designers' files only).
    float biasAngle = 15.0f;
    float ShootInterval = 0.05f;

    template <class V>
    void Fields(V& v)
    {
        BulletSpawner::Fields(v);
        v("biasAngle", biasAngle, Finite());
        v("ShootInterval", ShootInterval, FiniteAtLeastZero());
    }
};

} // namespace game
