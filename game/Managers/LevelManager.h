#pragma once

// The level's registry: the player character, the enemies on the field, the
// enemies made in advance for the running wave, the pickups on the field, the
// running wave's number. Reached as LevelManager::Instance(); the target
// queries over it are in LevelUtils.
//
// Invariants: an enemy is in at most one of EnemiesPool (inactive, made in
// advance) and CurrentEnemies (active); destroyed entries leave the lists at
// the latest in the next frame's purge, and every query skips them before
// that; CurrentPlayer, once set, is never cleared, and a destroyed player
// tests as absent (PlayerExist).

#include <functional>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Serialize.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/Characters/Character.h"
#include "game/Common.h"
#include "game/Utils/Singleton.h"

namespace game {

class CameraController;
class LevelController;
class LevelWaves;
class PickableObjects;
class Wave;

class LevelManager : public Singleton<LevelManager> {
    ENGINE_COMPONENT(LevelManager)

    using SpawnCallback = std::function<void(GameObject& enemy)>;

    // The player's template.
    TemplateRef PlayerPrefab;
    Ref<CameraController> cameraController;
    // The level's waves in order of play.
    AssetRef<LevelWaves> CurrentLvWave;
    // Boundary markers; entry 3 is the right-hand boundary.
    std::vector<Ref<GameObject>> LevelBoundary;
    // Activated and not yet removed.
    std::vector<Ref<Character>> CurrentEnemies;
    // Made in advance and not yet activated.
    std::vector<Ref<Character>> EnemiesPool;
    std::vector<Ref<PickableObjects>> pickableObjs;
    Ref<Character> CurrentPlayer;
    // Number of the running wave, from 1; 0 before the first wave.
    int CurrentWaveIndex = 0;
    // Waves between upgrade panels.
    int UpgradeWaveCount = 3;
    Ref<LevelController> _levelController;
    // The player's position, refreshed each frame while the player exists; kept afterwards.
    Vector3 PlayerPos;
    // Margin added to the camera box.
    float CharacterSize = 1.0f;
    // Seconds between the appear effect and an enemy's activation.
    float InitEnemyWaitingTime = 0.6f;

    // CurrentPlayer is set and its object has not been destroyed.
    bool PlayerExist() const;

    // Appends (no test for duplicates). A pickup is passed as the Ref it converts to.
    void RegisterPickUp(const Ref<PickableObjects>& pickupObj);
    // Removes the first equal entry; nothing when absent.
    void RemovePickUp(const Ref<PickableObjects>& pickupObj);
    // Appends to CurrentEnemies, then removes the first equal entry from EnemiesPool.
    void RegisterEnemy(Character* character);
    // Removes the first equal entry from CurrentEnemies.
    void RemoveEnemy(Character* character);
    // A copy of the enemy template (at the template's own place), put in the pool and made inactive.
    GameObject* InstantiateEnemy(const GameObject& enemyTemplate);
    // EnemiesPool is empty and `enemy` is the only entry of CurrentEnemies.
    bool IsLastEnemy(Character* enemy) const;
    // An enemy registered and placed at once, without appear effect or wait.
    GameObject* SimpleInstantiateEnemy(const GameObject& enemy, Vector3 Pos, const SpawnCallback& FinishSpawn = {});

    // Starts ActiveEnemyIE on this component and returns at once.
    void ActiveEnemy(GameObject* enemy, Vector3 Pos, SpawnCallback FinishSpawn);
    // The appear effect at Pos for InitEnemyWaitingTime seconds (scaled), then the
    // enemy is registered, activated, placed at Pos and handed to FinishSpawn.
    Routine ActiveEnemyIE(Ref<GameObject> enemy, Vector3 Pos, SpawnCallback FinishSpawn);

    // Level start, built with the level flow.
    void CreatePlayer();
    void CorrectBoundary();
    void StartLevel();
    void TestWave(const Wave& wave);

    template <class V>
    void Fields(V& v)
    {
        v("PlayerPrefab", PlayerPrefab);
        v("LevelBoundary", LevelBoundary);
        v("UpgradeWaveCount", UpgradeWaveCount, AtLeast(0));
        v("CharacterSize", CharacterSize);
        v("InitEnemyWaitingTime", InitEnemyWaitingTime, Above(0));
    }

protected:
    // Refreshes PlayerPos, then drops destroyed enemies and pickups.
    void Update() override;
};

} // namespace game
