/*
 * Each frame this drives a self-refilling ring of test enemies. Update stops early without a
 * template; otherwise Space may force a new ring before AutoSpawn looks at the list, so a ring
 * just made by the key is what AutoSpawn sees. Both routes end in SpawnGroupOfEnemy, which
 * replaces the tracked list.
 */
#include "game/EnemySpawn/EnemySpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"

namespace game {

REGISTER_COMPONENT(EnemySpawner);

void EnemySpawner::Update()
{
    if (!Enemy) {
        // Said once: without a template every frame would ask for a new ring.
        if (!reportedNoEnemy_) Log::Error("EnemySpawner \"{}\": no Enemy template; nothing is spawned", gameObject().name);
        reportedNoEnemy_ = true;
        return;
    }
    if (Input::GetKeyDown(KeyCode::Space)) SpawnGroupOfEnemy();
    AutoSpawn();
}

void EnemySpawner::AutoSpawn()
{
    const bool anyLeft = std::any_of(CurrentEnemies.begin(), CurrentEnemies.end(),
                                     [](const Ref<GameObject>& enemy) { return enemy.Get() != nullptr; });
    if (!anyLeft) SpawnGroupOfEnemy();
}

void EnemySpawner::SpawnGroupOfEnemy()
{
    // Only the references are dropped here; nothing destroys the older enemies, and AutoSpawn
    // watches just the newest ring from now on.
    CurrentEnemies.clear();
    ++SpawnCount;
    const GameObject* enemy = Enemy.Get();
    if (enemy == nullptr) {
        Log::Error("EnemySpawner \"{}\": no Enemy template; the ring of {} is empty", gameObject().name, SpawnCount);
        return;
    }
    const float start = Random::Value(); // radians
    // The increment above keeps the divisor at 1 or more for a count that starts at 0 or higher.
    // Integer division drops the remainder: 7 enemies stand 51 degrees apart, leaving 54 between
    // the last and the first.
    const int step = 360 / SpawnCount;   // whole degrees between neighbours
    const Transform* centreTransform = Player.Get();
    const Vector3 centre = centreTransform != nullptr ? centreTransform->Position() : Vector3::Zero();
    for (int i = 0; i < SpawnCount; ++i) {
        const float angle = start + static_cast<float>(step * i) * Mathf::Deg2Rad;
        Vector3 p = centre;
        p.x += std::cos(angle) * Distance;
        if (spawnDirections == SpawnDirections::Vertical) p.y += std::sin(angle) * Distance;
        else p.z += std::sin(angle) * Distance;
        CurrentEnemies.emplace_back(Instantiate(*enemy, p, Quaternion::Identity()));
    }
}

} // namespace game
