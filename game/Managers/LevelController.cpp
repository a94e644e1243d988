/*
 * Runs a level from "EnterLevel" to "Win". StartLevel prepares the player and the state machine,
 * whose Spawning routine then walks the wave list, suspended between steps. Meanwhile Update
 * drives the spawn controller each frame, and WaveCleared is where the routine sees that progress.
 * Events from outside steer it too: the end of equipping clears SpawnedElite, which an elite wave
 * waits on.
 */
#include "game/Managers/LevelController.h"

#include <cmath>
#include <cstddef>
#include <string>

#include <fmt/format.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "game/EnemySpawn/LevelWaves.h"
#include "game/EnemySpawn/Wave.h"
#include "game/Managers/LevelManager.h"
#include "game/StoreSDK/StoreDB.h"
#include "game/Utils/EventCenter.h"
#include "game/Utils/EventManager.h"
#include "game/Utils/EventNames.h"

namespace game {

REGISTER_COMPONENT(LevelController);

namespace {

// After an elite wave's pickups are gone, before the wave ends.
constexpr float kEliteSettleTime = 0.2f;
// From the stage-switch request to the wave's end; the wipe is still opening then.
constexpr float kSceneTransitionTime = 2.5f;

// {"#WaveIndex":"3"}: the wave number as a decimal string value.
std::string PassWaveProperties(int waveIndex) { return fmt::format(R"({{"#WaveIndex":"{}"}})", waveIndex); }

} // namespace

// Copies the designer settings only. The state machine and the spawn controller belong to one
// running level, and the state callbacks capture this object's address, so a copy must start
// without them.
LevelController::LevelController(const LevelController& other)
    : Behaviour(other)
    , SpawnEnemy(other.SpawnEnemy)
    , InitWait(other.InitWait)
    , WaveInterval(other.WaveInterval)
    , EndWait(other.EndWait)
{
}


void LevelController::OnEnable()
{
    // Each listener here needs its match in OnDisable, with the same object and method.
    EventManager::StartListening(EventNames::EnterLevel, EventManager::Listener(this, &LevelController::StartLevel));
    EventManager::StartListening(EventNames::FinishEquipWeapon,
                                 EventManager::Listener(this, &LevelController::OnFinishEquipWeapon));
}

void LevelController::OnDisable()
{
    EventManager::StopListening(EventNames::EnterLevel, EventManager::Listener(this, &LevelController::StartLevel));
    EventManager::StopListening(EventNames::FinishEquipWeapon,
                                EventManager::Listener(this, &LevelController::OnFinishEquipWeapon));
}

void LevelController::Update()
{
    // FinishSpawn advances through this call, so without it the wait for a cleared wave would not
    // end.
    if (enemySpawnController != nullptr) enemySpawnController->Update();
}

void LevelController::StartLevel()
{
    // A second start would make a second player and run two wave loops over one registry.
    if (fsm != nullptr) {
        Log::Warn("LevelController: a level is already running; \"EnterLevel\" ignored");
        return;
    }
    LevelManager* const level = LevelManager::Instance();
    if (level == nullptr) {
        Log::Error("LevelController: no level registry; the level cannot start");
        return;
    }
    level->CreatePlayer();
    level->CorrectBoundary();

    fsm = std::make_unique<StateMachine<LevelState>>(*this);
    fsm->Configure(LevelState::Init).OnEnter([this] { return Init_Enter(); });
    fsm->Configure(LevelState::Spawning).OnEnter([this] { return Spawning_Enter(); });
    fsm->Configure(LevelState::LvEnd).OnEnter([this] { return LvEnd_Enter(); });
    fsm->ChangeState(LevelState::Spawning);
}

// Releases the elite wave's wait in Spawning_Enter.
void LevelController::OnFinishEquipWeapon() { SpawnedElite = false; }

void LevelController::SpawnWave(const Wave& wave)
{
    // Made on the first wave and reused for later ones.
    if (enemySpawnController == nullptr) enemySpawnController = std::make_unique<EnemySpawnController>();
    enemySpawnController->Spawn(wave);
}

bool LevelController::WaveCleared() const
{
    // An empty field is not enough: between two activations no enemy may be present while more are
    // still queued, so spawning must have finished first.
    if (enemySpawnController == nullptr || !enemySpawnController->FinishSpawn) return false;
    const LevelManager* const level = LevelManager::Instance();
    return level != nullptr && !level->EnemiesPresent();
}

Routine LevelController::Init_Enter()
{
    co_await WaitForSeconds{InitWait};
    fsm->ChangeState(LevelState::Spawning);
    co_return;
}

Routine LevelController::Spawning_Enter()
{
    // Fetched again after waits, because the registry may be gone by the time the routine resumes.
    LevelManager* level = LevelManager::Instance();
    if (level == nullptr) co_return;
    level->CurrentWaveIndex = 0;
    co_await WaitUntil{[this] { return SpawnEnemy; }};

    level = LevelManager::Instance();
    if (level == nullptr) co_return;
    // Kept for the whole level: the list is designer data and is not swapped in play.
    const AssetRef<LevelWaves> levelWaves = level->CurrentLvWave;
    if (!levelWaves) {
        Log::Error("LevelController: the level registry has no wave list (LevelManager.CurrentLvWave); the level cannot run");
        co_return;
    }

    for (std::size_t i = 0;; ++i) {
        // "FinishWave" of the previous wave and the announcement of this one share a frame.
        if (i >= levelWaves->waves.size()) {
            // Reached at once for an empty list, which then wins after EndWait.
            fsm->ChangeState(LevelState::LvEnd);
            co_return;
        }
        const Wave* const wave = levelWaves->waves[i].Get();
        if (wave == nullptr) {
            Log::Error("LevelController: wave {} of \"{}\" is missing; the level stops", i + 1, levelWaves->name);
            co_return;
        }
        level = LevelManager::Instance();
        if (level == nullptr) co_return;
        // Counts from 1 while i counts from 0: the first wave has i = 0 and is tracked as "1".
        // Raised before "EnterNextWave", so listeners read the new number.
        level->CurrentWaveIndex += 1;
        StoreDB::TrackEvent("#PassWave", PassWaveProperties(level->CurrentWaveIndex));
        EventManager::TriggerEvent(EventNames::EnterNextWave);

        co_await WaitUntil{[this] { return SpawnEnemy; }};
        // Set before the wave spawns, so equipping finished while enemies are still alive counts.
        // Set after the clear, it would wipe out that event and the wait below could hang.
        if (wave->IsElite) SpawnedElite = true;
        SpawnWave(*wave);
        co_await WaitUntil{[this] { return WaveCleared(); }};
        co_await WaitForSeconds{WaveInterval};

        // Only an elite wave holds for equipping, and only an elite wave switches the stage.
        if (wave->IsElite) {
            co_await WaitUntil{[this] { return !SpawnedElite; }};
            co_await WaitUntil{[] {
                const LevelManager* const registry = LevelManager::Instance();
                // A missing registry keeps the routine waiting rather than counting as no pickups.
                return registry != nullptr && registry->pickableObjs.empty();
            }};
            co_await WaitForSeconds{kEliteSettleTime};
            if (wave->GotoNextScene) {
                EventCenter::Broadcast<int>(EventNames::SceneTransition, wave->SceneIndex);
                co_await WaitForSeconds{kSceneTransitionTime};
            }
        }
        // Raised for the last wave too, just before the level end is entered.
        EventManager::TriggerEvent(EventNames::FinishWave);
    }
}

Routine LevelController::LvEnd_Enter()
{
    Log::Info("LevelEnd!");
    // Delays "Win" by EndWait seconds after the last wave.
    co_await WaitForSeconds{EndWait};
    EventManager::TriggerEvent(EventNames::Win);
}

} // namespace game
