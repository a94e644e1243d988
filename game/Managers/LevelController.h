#pragma once

// Runs a level from its first wave to the win. "EnterLevel" starts it: the
// player is made, the camera box sized, and the level's state machine enters
// Spawning, whose routine is the wave loop. For each wave of the level's wave
// list, in order: the wave number goes up, "#PassWave" is sent, "EnterNextWave"
// is raised, the wave is handed to the spawn controller, the loop waits until
// every clip has finished and no enemy is left, then WaveInterval; after an
// elite wave it also holds until the player has finished equipping
// ("FinishEquipWeapon") and every pickup is gone, then 0.2 s, and may request a
// stage switch ("SceneTransition", then 2.5 s; the loop does not wait for the
// wipe itself). Then "FinishWave". After the last wave: LvEnd, "LevelEnd!",
// EndWait, "Win".
//
// All waits are on the scaled clock and every condition is tested once per
// frame, after the frame's per-frame steps (so the spawn controller's tick of
// the same frame is seen). A second "EnterLevel" while the level runs is
// ignored.

#include <memory>

#include "engine/assets/DesignerRanges.h"
#include "engine/assets/Serialize.h"
#include "engine/core/Behaviour.h"
#include "engine/fsm/StateMachine.h"
#include "engine/routine/Routine.h"
#include "game/Common.h"
#include "game/Managers/EnemySpawnController.h"

namespace game {

class Wave;

class LevelController : public Behaviour {
    ENGINE_COMPONENT(LevelController)
public:
    enum class LevelState { Null = 0, Init = 1, Spawning = 2, LvEnd = 3 };

    LevelController() = default;
    // A copy has the designer settings only: no level running, no wave.
    LevelController(const LevelController& other);
    LevelController& operator=(const LevelController&) = delete;

    // Made on the first wave and reused for every later wave of the level.
    std::unique_ptr<EnemySpawnController> enemySpawnController;
    // While off, the wave loop holds before each wave.
    bool SpawnEnemy = true;
    // Seconds the Init state waits before Spawning.
    float InitWait = 1.0f;
    // Seconds between a cleared wave and its end.
    float WaveInterval = 1.0f;
    // Seconds between the last wave and "Win".
    float EndWait = 1.0f;
    // Made when the level starts; null before.
    std::unique_ptr<StateMachine<LevelState>> fsm;
    // The elite hold: set when an elite wave starts, cleared by every "FinishEquipWeapon".
    bool SpawnedElite = false;

    // On "EnterLevel".
    void StartLevel();
    // On "FinishEquipWeapon": releases the elite hold, whatever wave is running.
    void OnFinishEquipWeapon();
    // Makes the spawn controller when there is none and starts `wave` on it.
    void SpawnWave(const Wave& wave);

    // The enter routines of the states.
    Routine Init_Enter();
    Routine Spawning_Enter();
    Routine LvEnd_Enter();

    template <class V>
    void Fields(V& v)
    {
        v("SpawnEnemy", SpawnEnemy);
        v("InitWait", InitWait, Ranges::Interval);
        v("WaveInterval", WaveInterval, Ranges::Interval);
        v("EndWait", EndWait, Ranges::Interval);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Every clip of the running wave has finished and no enemy is on the field.
    bool WaveCleared() const;
};

} // namespace game
