/*
 * A clip's enemies are queued up front and then released over time. StartTime must be set and
 * InstantiateEnemy run before the first Tick, since ActiveEnemy overrides draw from the queue
 * through GetTarget and pass the result to Activate. Positions, spawn limits and the appear delay
 * come from the level singletons, each looked up at the moment of use.
 */
#include "game/EnemySpawn/WaveClipExecutor.h"

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "game/EnemySpawn/LevelSpawnPoints.h"
#include "game/EnemySpawn/Wave.h"
#include "game/EnemySpawn/WaveClip.h"
#include "game/Managers/LevelManager.h"

namespace game {

namespace {

// The margin a clip waits after its window when no level registry is reachable.
constexpr float kDefaultAppearDelay = 0.6f;

} // namespace

WaveClipExecutor::WaveClipExecutor(const WaveClip& clip)
    : waveClip(&clip)
{
}

void WaveClipExecutor::InstantiateEnemy()
{
    const long long count = waveClip->EnemyCount();
    if (count == 0) return;
    const GameObject* enemy = waveClip->TargetEnemy.Get();
    if (enemy == nullptr) {
        Log::Error("WaveClip \"{}\": no enemy template; its {} enemies are not made", waveClip->name, count);
        return;
    }
    LevelManager* level = LevelManager::Instance();
    if (level == nullptr) return;
    for (long long i = 0; i < count; ++i) Enemies.emplace_back(level->InstantiateEnemy(*enemy));
}

void WaveClipExecutor::ActiveEnemy() {}

void WaveClipExecutor::Tick()
{
    const float now = Time::TimeSinceStart();
    const float t = (now - StartTime) / Wave::WaveTime;
    // A window of 0.25 to 0.75 on the 20-second clock is open from 5 s to 15 s. LastSpawnTime
    // starts at negative infinity, so the first tick inside activates at once; with Interval 4
    // that gives about 5, 9 and 13 s.
    if (t < waveClip->StartPercentage || t > waveClip->EndPercentage) return;
    if (now - LastSpawnTime >= waveClip->Interval) {
        ActiveEnemy();
        // Counting from now means a late frame delays later activations instead of causing a burst
        // to catch up.
        LastSpawnTime = now;
    }
}

bool WaveClipExecutor::SpawnFinished() const
{
    const LevelManager* level = LevelManager::Instance();
    const float appearDelay = level != nullptr ? level->InitEnemyWaitingTime : kDefaultAppearDelay;
    // An end of 0.75 with a delay of 0.6 finishes just after 15.6 s.
    return Time::TimeSinceStart() - StartTime > waveClip->EndPercentage * Wave::WaveTime + appearDelay;
}

GameObject* WaveClipExecutor::GetTarget()
{
    if (Enemies.empty()) {
        Log::Info("{}", waveClip->name);
        return nullptr;
    }
    // Copied, not referenced, because pop_front destroys the element.
    const Ref<GameObject> front = Enemies.front();
    Enemies.pop_front();
    return front.Get();
}

Vector3 WaveClipExecutor::LimitPos(Vector3 Pos) const
{
    const LevelSpawnPoints* points = LevelSpawnPoints::Instance();
    return points != nullptr ? points->LimitPointPos(Pos) : Vector3{Pos.x, Pos.y, 0.0f};
}

void WaveClipExecutor::Activate(GameObject* enemy, Vector3 Pos)
{
    if (LevelManager* level = LevelManager::Instance()) level->ActiveEnemy(enemy, Pos, {});
}

void WaveClipExecutor::ActivateGroupsAt(const std::vector<Vector3>& points, float randomOffset)
{
    // A negative count must become 0 before the unsigned conversion, which would otherwise make it
    // huge.
    const std::size_t groups = waveClip->GroupCount > 0 ? static_cast<std::size_t>(waveClip->GroupCount) : 0;
    // With 3 points, 5 groups and 2 per group, only 6 enemies are requested.
    for (std::size_t g = 0; g < points.size() && g < groups; ++g) {
        for (int k = 1; k <= waveClip->CountPerGroup; ++k) {
            const float ox = Random::Range(-randomOffset, randomOffset);
            const float oy = Random::Range(-randomOffset, randomOffset);
            Activate(GetTarget(), LimitPos(points[g] + Vector3{ox, oy, 0.0f}));
        }
    }
}

} // namespace game
