#pragma once

// The run-time side of one clip in one running wave. At the wave's start it
// makes all of the clip's enemies at once, inactive, into the level's enemy
// pool and queues them; each frame its Tick reads the wave clock and, whenever
// the clip's interval has passed inside the clip's window, lets the clip's kind
// activate a share of the queue (ActiveEnemy). Enemies still queued when the
// window closes are never activated: they stay inactive in the pool.

#include <deque>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "game/Common.h"

namespace game {

class Wave;
class WaveClip;

class WaveClipExecutor {
public:
    // Bound to `clip`, with an empty queue and no activation yet.
    explicit WaveClipExecutor(const WaveClip& clip);
    virtual ~WaveClipExecutor() = default;
    WaveClipExecutor(const WaveClipExecutor&) = delete;
    WaveClipExecutor& operator=(const WaveClipExecutor&) = delete;

    // The clip.
    const WaveClip* waveClip = nullptr;
    // The running wave.
    const Wave* wave = nullptr;
    // Game-clock time at which the wave started.
    float StartTime = 0.0f;
    // The clip's inactive enemies, first made first out.
    std::deque<Ref<GameObject>> Enemies;
    // Game-clock time of the last activating tick.
    float LastSpawnTime = Mathf::NegativeInfinity;

    // Makes SpawnTimes x GroupCount x CountPerGroup inactive copies of the clip's
    // enemy through the level registry and queues them.
    virtual void InstantiateEnemy();
    // Activates this tick's share of the queue; the plain clip activates none.
    virtual void ActiveEnemy();

    // The wave clock: inside the window (both ends inclusive), activates when
    // Interval seconds have passed since the last activation.
    void Tick();
    // True once the clock is strictly past the window's end plus the level's
    // enemy appear delay, so the last activated enemies are registered by then.
    bool SpawnFinished() const;
    // Takes the front of the queue; with an empty queue it logs the clip's name
    // and returns null.
    GameObject* GetTarget();
    // The position kept inside the level's spawn rectangle.
    Vector3 LimitPos(Vector3 Pos) const;

protected:
    // Hands `enemy` (null for an empty request) to the level registry, which shows
    // the appear effect at `Pos` and activates the enemy there after the appear delay.
    static void Activate(GameObject* enemy, Vector3 Pos);
    // The point-based kinds: one group of CountPerGroup enemies at each of the
    // first GroupCount points, each enemy offset by its own (ox, oy) drawn from
    // [-randomOffset, randomOffset] and kept inside the spawn rectangle.
    void ActivateGroupsAt(const std::vector<Vector3>& points, float randomOffset);
};

} // namespace game
