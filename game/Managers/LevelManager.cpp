/*
 * Tracks who is in the level and keeps the camera's box fitted to the screen. A pooled enemy
 * begins inactive in InstantiateEnemy; ActiveEnemy later plays the appear effect, after which
 * RegisterEnemy shifts it from EnemiesPool to CurrentEnemies, and RemoveEnemy takes it off.
 * SimpleInstantiateEnemy skips both the pool and the wait. CorrectBoundary has to fit the box once
 * before Update starts watching for a new screen size, because that first fit fills in
 * fittedScreen_.
 */
#include "game/Managers/LevelManager.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/camera/Camera.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/routine/Waits.h"
#include "game/Characters/PlayerWeapon.h"
#include "game/Managers/EnemySpawnController.h"
#include "game/Managers/LevelController.h"

#include "game/Characters/CameraController.h"

namespace game {

REGISTER_COMPONENT(LevelManager);

namespace {

constexpr const char* kSpawnEffect = "Particles/EnemySpawnEffect";
// The initializer's call is what matters here, not the stored value. It shares the path constant
// with the Load in ActiveEnemyIE, so the two cannot drift apart.
[[maybe_unused]] const bool kSpawnEffectDeclared = Resources::Declare<GameObject>(kSpawnEffect);

template <class T>
void EraseFirst(std::vector<Ref<T>>& list, const Ref<T>& entry)
{
    const auto it = std::find(list.begin(), list.end(), entry);
    // Erasing end() is undefined, so an absent entry has to be caught here. RegisterEnemy relies
    // on this for enemies that were never pooled.
    if (it != list.end()) list.erase(it);
}

template <class T>
void EraseGone(std::vector<Ref<T>>& list)
{
    // Live entries keep their order, which matters because the nearest-enemy queries break ties by
    // list position.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return r.Get() == nullptr; }), list.end());
}

} // namespace

bool LevelManager::PlayerExist() const { return CurrentPlayer.Get() != nullptr; }

void LevelManager::RegisterPickUp(const Ref<PickableObjects>& pickupObj)
{
    if (pickupObj.Get() == nullptr) return;
    pickableObjs.push_back(pickupObj);
}

void LevelManager::RemovePickUp(const Ref<PickableObjects>& pickupObj) { EraseFirst(pickableObjs, pickupObj); }

void LevelManager::RegisterEnemy(Character* character)
{
    // An empty activation (a clip asking for more enemies than it made) registers nothing.
    if (character == nullptr) return;
    const Ref<Character> entry(character);
    // Registering the same character twice leaves two entries; RemoveEnemy then takes off one, and
    // IsLastEnemy is false while both are listed.
    CurrentEnemies.push_back(entry);
    EraseFirst(EnemiesPool, entry);
}

void LevelManager::RemoveEnemy(Character* character) { EraseFirst(CurrentEnemies, Ref<Character>(character)); }

GameObject* LevelManager::InstantiateEnemy(const GameObject& enemyTemplate)
{
    GameObject* const enemy = Instantiate(enemyTemplate);
    if (enemy == nullptr) return nullptr;
    if (Character* const character = enemy->GetComponent<Character>()) {
        EnemiesPool.push_back(Ref<Character>(character));
    } else {
        // The object is still returned, inactive. When it is activated later, RegisterEnemy gets
        // null and lists nothing.
        Log::Error("LevelManager: enemy template \"{}\" has no Character; it is not pooled", enemyTemplate.name);
    }
    enemy->SetActive(false);
    return enemy;
}

bool LevelManager::IsLastEnemy(Character* enemy) const
{
    // An enemy still in its appear wait has not left EnemiesPool yet, so it makes this false even
    // when one enemy is on the field.
    if (!EnemiesPool.empty() || CurrentEnemies.size() != 1) return false;
    return enemy != nullptr && CurrentEnemies.front() == Ref<Character>(enemy);
}

GameObject* LevelManager::SimpleInstantiateEnemy(const GameObject& enemy, Vector3 Pos, const SpawnCallback& FinishSpawn)
{
    GameObject* const made = Instantiate(enemy);
    if (made == nullptr) return nullptr;
    RegisterEnemy(made->GetComponent<Character>());
    made->transform().SetPosition(Pos);
    // Runs last, so the callback sees an enemy that is already registered and in place.
    if (FinishSpawn) FinishSpawn(*made);
    return made;
}

void LevelManager::ActiveEnemy(GameObject* enemy, Vector3 Pos, SpawnCallback FinishSpawn)
{
    // The Ref lets the routine notice an enemy destroyed during the wait. The routine takes its
    // arguments by value because it outlives this call.
    StartRoutine(ActiveEnemyIE(Ref<GameObject>(enemy), Pos, std::move(FinishSpawn)));
}

Routine LevelManager::ActiveEnemyIE(Ref<GameObject> enemy, Vector3 Pos, SpawnCallback FinishSpawn)
{
    // The enemy counts as present from its activation (EnemiesPresent), until it is registered.
    struct Appearing {
        // Held as a Ref because the routine's frame may be torn down after the manager is gone;
        // the destructor then leaves the count alone.
        Ref<LevelManager> level;
        bool counted = false;
        ~Appearing()
        {
            if (counted && level) --level->appearingEnemies_;
        }
    } appearing{Ref<LevelManager>(this), enemy.Get() != nullptr};
    // A null request is not counted, so its effect alone does not keep EnemiesPresent true.
    if (appearing.counted) ++appearingEnemies_;
    Ref<GameObject> effect;
    if (const GameObject* const effectTemplate = Resources::Load<GameObject>(kSpawnEffect))
        effect = Instantiate(*effectTemplate, Pos, Quaternion::Identity());
    co_await WaitForSeconds{InitEnemyWaitingTime};
    Destroy(effect);
    // An empty request (a clip asking for more enemies than it made) ends with the effect.
    GameObject* const target = enemy.Get();
    // An enemy destroyed during the wait also ends here, and the guard's destructor takes back its
    // count.
    if (target == nullptr) co_return;
    RegisterEnemy(target->GetComponent<Character>());
    if (appearing.counted) {
        // Cleared so that the destructor does not count down a second time: with one enemy
        // appearing, the count goes from 1 to 0 here and stays there.
        appearing.counted = false;
        --appearingEnemies_;
    }
    target->SetActive(true);
    target->transform().SetPosition(Pos);
    if (FinishSpawn) FinishSpawn(*target);
}

GameObject* LevelManager::CreatePlayer()
{
    const GameObject* const prefab = PlayerPrefab.Get();
    if (prefab == nullptr) {
        Log::Error("LevelManager: no PlayerPrefab; no player is made");
        return nullptr;
    }
    GameObject* const player = Instantiate(*prefab, Vector3{0.0f, -6.0f, 0.0f}, Quaternion::Identity());
    if (player == nullptr) return nullptr;
    Character* const character = player->GetComponent<Character>();
    if (character == nullptr) {
        Log::Error("LevelManager: the player template \"{}\" has no Character", PlayerPrefab.Path());
        // The object stays in the scene, but CurrentPlayer is left as it was, and neither weapons
        // nor camera are set up for it.
        return player;
    }
    CurrentPlayer = character;
    if (PlayerWeapon* const weapons = player->GetComponent<PlayerWeapon>()) {
        weapons->Init();
    } else {
        Log::Error("LevelManager: the player template \"{}\" has no PlayerWeapon", PlayerPrefab.Path());
    }
    if (CameraController* const cameras = cameraController.Get()) {
        // A missing controller or camera is passed over silently; the player is still returned,
        // just not followed.
        if (VirtualCamera* const follow = cameras->PlayerCamera.Get()) follow->SetFollow(&player->transform());
    }
    return player;
}

void LevelManager::CorrectBoundary()
{
    const Camera* const camera = Camera::Main();
    BoxCollider* const box = CameraCollider.Get();
    const GameObject* const right = LevelBoundary.size() > 3 ? LevelBoundary[3].Get() : nullptr;
    // Leaving here keeps fittedScreen_ untouched, so a failed first fit does not start the
    // refitting in Update.
    if (camera == nullptr || box == nullptr || right == nullptr) {
        Log::Error("LevelManager: the camera box needs a main camera, CameraCollider and four LevelBoundary entries");
        return;
    }
    const float w = camera->ScreenToWorldPoint(RightScreenEdge(*camera)).x;
    FitCameraBox(*box, w, right->transform().Position().x);
}

Vector3 LevelManager::RightScreenEdge(const Camera& camera)
{
    // Noted before the point is computed, so both the first fit and a refit mark the current size
    // as handled.
    fittedScreen_ = {Screen::Width(), Screen::Height()};
    // Negating the camera's z gives its distance to the plane z = 0: a camera at z = -10 yields
    // 10. Halving the height in whole pixels is enough, since callers use just the x of the
    // result.
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height() / 2),
            -camera.transform().Position().z};
}

void LevelManager::FitCameraBox(BoxCollider& box, float w, float b) const
{
    Vector3 size = box.Size();
    // With CharacterSize 1, b = 10 and w = 8 the width is 2 x 3 = 6. With w = 12 the formula gives
    // -2, and the clamp makes it 0, as the view is already wider than the arena.
    size.x = std::max(0.0f, 2.0f * (CharacterSize + b - w));
    box.SetSize(size);
}

void LevelManager::RefitCameraBoxToTheScreen()
{
    const Camera* const camera = Camera::Main();
    BoxCollider* const box = CameraCollider.Get();
    const GameObject* const right = LevelBoundary.size() > 3 ? LevelBoundary[3].Get() : nullptr;
    // No error line here: the noted size stays old, so Update calls this again each frame until
    // all three exist, and would flood the log.
    if (camera == nullptr || box == nullptr || right == nullptr) return;
    // The right edge as it would lie with the camera on the box's middle, where the level
    // start measured it, wherever the camera stands now.
    const float halfWidth =
        camera->ScreenToWorldPoint(RightScreenEdge(*camera)).x - camera->transform().Position().x;
    // With the camera at x = 3 and the screen edge at x = 11, halfWidth is 8; for a box centred on
    // 0 that gives w = 8, without the camera's offset of 3.
    FitCameraBox(*box, box->Bounds().Center().x + halfWidth, right->transform().Position().x);
}

void LevelManager::StartLevel()
{
    // TestWave depends on this reference and stops with an error line while it is null.
    _levelController = GetComponent<LevelController>();
    CreatePlayer();
}

void LevelManager::TestWave(const Wave& wave)
{
    LevelController* const controller = _levelController.Get();
    if (controller == nullptr) {
        Log::Error("LevelManager: TestWave needs StartLevel on an object with a LevelController");
        return;
    }
    // The assignment destroys a spawn controller left from an earlier wave.
    controller->enemySpawnController = std::make_unique<EnemySpawnController>();
    controller->enemySpawnController->Spawn(wave);
}

void LevelManager::Update()
{
    if (const Character* const player = CurrentPlayer.Get()) PlayerPos = player->transform().Position();
    // A width of 0 means no fit has happened yet. A change from 1920 x 1080 to 1280 x 720 triggers
    // one refit, which notes the new size and so ends the mismatch.
    if (fittedScreen_.x > 0 && (fittedScreen_.x != Screen::Width() || fittedScreen_.y != Screen::Height()))
        RefitCameraBoxToTheScreen();
    EraseGone(CurrentEnemies);
    EraseGone(pickableObjs);
}

} // namespace game
