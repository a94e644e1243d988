#pragma once

// Pieces the shooter, spawn-pattern and bullet tests share: the plainest
// shooter owner (bullets start at its object and bursts run on it) and a
// vector comparison that says what it got.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/core/Core.h"
#include "game/Shooters/IShooterOwner.h"

namespace game::shooter_kit {

class TestOwner : public Behaviour, public IShooterOwner {
    ENGINE_COMPONENT(TestOwner)
public:
    Vector3 GetSpawnPoint() override { return transform().Position(); }
    void Shoot() override {}
    Behaviour* ShootOwner() override { return this; }
};

inline ::testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
    return ::testing::AssertionFailure() << out.str();
}

} // namespace game::shooter_kit
