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

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/Serialize.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/routine/Routine.h"
#include "game/Characters/Character.h"
#include "game/EnemySpawn/LevelWaves.h"
#include "game/Common.h"
#include "game/Utils/Singleton.h"

namespace engine {
class Camera;
}

namespace game {

class CameraController;
class LevelController;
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
    // The box that confines the camera rig; CorrectBoundary sets its width.
    Ref<BoxCollider> CameraCollider;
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
    // An enemy is on the field or on its way: registered, or activated and still in its
    // appear wait. A wave whose last enemy is appearing is not cleared yet.
    bool EnemiesPresent() const { return !CurrentEnemies.empty() || appearingEnemies_ > 0; }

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

    // The player from PlayerPrefab at (0, -6, 0), made the current player; its
    // weapon slots are built and the player camera follows it. Null (error
    // line) when the template is missing or has no Character.
    GameObject* CreatePlayer();
    // Width of CameraCollider = max(0, 2 x (CharacterSize + b - w)), b the x of
    // boundary entry 3 and w the world x of the right screen edge seen by the
    // main camera; height and depth stay. The player camera is confined by that box. When
    // the window changes size later, the width is fitted again to the new visible width (as
    // if the camera stood on the box's middle, as it does at level start), so the arena's
    // side walls stay within the camera's reach.
    void CorrectBoundary();
    // Test operations no step of the game calls. StartLevel takes the
    // LevelController of this object, then CreatePlayer; TestWave gives that
    // controller a new spawn controller and starts `wave` on it at once.
    void StartLevel();
    void TestWave(const Wave& wave);

    template <class V>
    void Fields(V& v)
    {
        v("PlayerPrefab", PlayerPrefab);
        v("CurrentLvWave", CurrentLvWave);
        v("cameraController", cameraController);
        v("LevelBoundary", LevelBoundary);
        v("CameraCollider", CameraCollider);
        v("UpgradeWaveCount", UpgradeWaveCount, AtLeast(0));
        v("CharacterSize", CharacterSize, Ranges::Size);
        v("InitEnemyWaitingTime", InitEnemyWaitingTime, Ranges::Interval);
    }

protected:
    // Refreshes PlayerPos, refits the camera box to a resized screen, then drops destroyed
    // enemies and pickups.
    void Update() override;

private:
    // The screen point on the right edge, halfway up, at the camera plane's depth; notes the
    // screen size the box is fitted to.
    Vector3 RightScreenEdge(const Camera& camera);
    // Box width = max(0, 2 x (CharacterSize + b - w)).
    void FitCameraBox(BoxCollider& box, float w, float b) const;
    void RefitCameraBoxToTheScreen();

    // The screen size the camera box was last fitted to; 0 x 0 before the first fit.
    struct ScreenSize {
        int x = 0;
        int y = 0;
    } fittedScreen_;

    // Enemies whose appear routine is waiting; counted down however the routine ends.
    int appearingEnemies_ = 0;
};

} // namespace game
